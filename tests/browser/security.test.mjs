// Only the page that holds the token gets the screen: the token travels in a header the page sends,
// never in a cookie (browsers send cookies to every port of a host) nor in the address bar; other
// hosts' names are refused; connections that never finish their requests cannot lock the user out.
import assert from 'node:assert/strict';
import http from 'node:http';
import net from 'node:net';
import { after, before, test } from 'node:test';
import { useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert }, { openPage: false });
const token = () => new URL(session.host.url).searchParams.get('token');

function rawGet(pathAndQuery, headers) {
  return new Promise((resolve, reject) => {
    const req = http.get({ host: '127.0.0.1', port: session.host.port, path: pathAndQuery, headers, agent: false },
      (res) => {
        res.resume();
        resolve(res.statusCode);
      });
    req.on('error', reject);
  });
}

test('the screen is refused without the token, and the page says so', async () => {
  assert.equal(await rawGet('/state'), 403);
  assert.equal(await rawGet('/state', { 'X-Karvo-Token': 'wrong' }), 403);
  assert.equal(await rawGet('/state?token=' + token()), 403); // not in the address either
  const page = await session.browser.context.newPage();
  const origin = new URL(session.host.url).origin;
  for (const address of [origin + '/?token=wrong', origin + '/']) {
    assert.equal((await page.goto(address)).status(), 200, address);
    await page.locator('.stopped', { hasText: 'Acesso recusado' }).waitFor();
    assert.equal(await page.locator('[data-form]').count(), 0);
  }
  await page.close();
});

test('the token opens the screen and stays in the tab, not in a cookie or the address', async () => {
  const page = await session.browser.context.newPage();
  await page.goto(session.host.url);
  await page.locator('[data-form="F_KarvoHost"]').waitFor();
  assert.equal(new URL(page.url()).search, '');
  assert.deepEqual(await session.browser.context.cookies(), []);
  await page.reload();
  await page.locator('[data-form="F_KarvoHost"]').waitFor();
  await page.close();
});

test('another program listening on this machine never receives the token', async () => {
  const seen = [];
  const other = http.createServer((req, res) => {
    seen.push(JSON.stringify([req.url, req.headers]));
    res.end('<p>other</p>');
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  try {
    const page = await session.browser.context.newPage();
    await page.goto(session.host.url);
    await page.locator('[data-form="F_KarvoHost"]').waitFor();
    await page.goto(`http://127.0.0.1:${other.address().port}/`);
    await page.close();
  } finally {
    other.close();
  }
  assert.ok(seen.length > 0);
  for (const request of seen) assert.ok(!request.includes(token()), request);
});

test('another host name is refused even with the token', async () => {
  assert.equal(await rawGet('/state', { Host: 'rebind.example:' + session.host.port, 'X-Karvo-Token': token() }), 403);
  assert.equal(await rawGet('/state', { 'X-Karvo-Token': token() }), 200);
});

test('connections that never finish their requests do not lock the user out', async () => {
  const idle = [];
  const closed = [];
  for (let i = 0; i < 100; ++i) {
    const socket = net.connect(session.host.port, '127.0.0.1');
    socket.on('error', () => {});
    closed.push(new Promise((resolve) => socket.on('close', resolve)));
    // Half of them start a request and stop.
    if (i % 2) socket.write('GET /state HTTP/1.1\r\nHost: 127.0.0.1\r\n');
    idle.push(socket);
  }
  // More wait than the host lets wait: the oldest are let go, and the user's request is answered.
  await closed[0];
  assert.equal(await rawGet('/state', { 'X-Karvo-Token': token() }), 200);
  for (const socket of idle) socket.destroy();
});
