// Only a page that holds the token gets in; other hosts' names are refused.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert }, { openPage: false });

function rawGet(pathAndQuery, headers) {
  return new Promise((resolve, reject) => {
    const req = http.get({ host: '127.0.0.1', port: session.host.port, path: pathAndQuery, headers }, (res) => {
      res.resume();
      resolve(res.statusCode);
    });
    req.on('error', reject);
  });
}

test('a request without the token is refused', async () => {
  const page = await session.browser.context.newPage();
  const origin = new URL(session.host.url).origin;
  for (const address of [origin + '/', origin + '/state', origin + '/app.js', origin + '/?token=wrong'])
    assert.equal((await page.goto(address)).status(), 403, address);
  assert.equal(await rawGet('/state'), 403);
  await page.close();
});

test('the token opens the page, and another host name is refused even with it', async () => {
  const page = await session.browser.context.newPage();
  assert.equal((await page.goto(session.host.url)).status(), 200);
  const token = new URL(session.host.url).searchParams.get('token');
  assert.equal(await rawGet('/?token=' + token, { Host: 'rebind.example:' + session.host.port }), 403);
  assert.equal(await rawGet('/?token=' + token), 303); // to the page, the token kept in its cookie
  assert.equal(new URL(page.url()).search, '');
  await page.close();
});
