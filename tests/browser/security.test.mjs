// Only a page that holds the token gets in; other hosts' names are refused.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { launchBrowser, startHost } from './harness.mjs';

let host, browser;

before(async () => {
  host = await startHost();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  const end = await host?.stop();
  assert.deepEqual(end, { code: 0, signal: null }, host?.errors());
});

function rawGet(pathAndQuery, headers) {
  return new Promise((resolve, reject) => {
    const req = http.get({ host: '127.0.0.1', port: host.port, path: pathAndQuery, headers }, (res) => {
      res.resume();
      resolve(res.statusCode);
    });
    req.on('error', reject);
  });
}

test('a request without the token is refused', async () => {
  const page = await browser.context.newPage();
  const origin = new URL(host.url).origin;
  for (const address of [origin + '/', origin + '/state', origin + '/app.js', origin + '/?token=wrong'])
    assert.equal((await page.goto(address)).status(), 403, address);
  assert.equal(await rawGet('/state'), 403);
  await page.close();
});

test('the token opens the page, and another host name is refused even with it', async () => {
  const page = await browser.context.newPage();
  assert.equal((await page.goto(host.url)).status(), 200);
  const token = new URL(host.url).searchParams.get('token');
  assert.equal(await rawGet('/?token=' + token, { Host: 'rebind.example:' + host.port }), 403);
  assert.equal(await rawGet('/?token=' + token), 200);
  await page.close();
});
