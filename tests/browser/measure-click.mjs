// Not a test: measures, in chromium, what a person waits for on the freight list of many bills
// (100,000 unless KARVO_BILLS says otherwise): opening the list, a click on a row until the row
// shows as current, the bytes of one screen update and the host's memory. Run after a release
// build, with KARVO_HOST naming its karvo-host:
//   KARVO_HOST=build/bin/karvo-host node tests/browser/measure-click.mjs
import fs from 'node:fs';
import { activeForm, control, launchBrowser, scrollGrid, startHost } from './harness.mjs';

const bills = Number(process.env.KARVO_BILLS || 100000);
const clicks = Number(process.env.KARVO_CLICKS || 40);
const F = 'F_Fretes_CTRC';

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
const memoryMB = (pid) => {
  const line = fs.readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Math.round(Number(line.split(/\s+/)[1]) / 1024);
};

const host = await startHost({ bills });
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  let updateBytes = 0;
  page.on('response', async (r) => {
    if (r.url().includes('/state?')) updateBytes = Math.max(updateBytes, (await r.body().catch(() => '')).length);
  });
  await page.goto(host.url);
  await activeForm(page, 'F_KarvoHost').waitFor();
  let start = performance.now();
  await control(page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(page, F).waitFor({ timeout: 300000 });
  await control(page, F, 'DBGrid1').locator('tr[data-row="0"]').waitFor();
  const openMs = performance.now() - start;
  const total = Number(await control(page, F, 'DBGrid1').getAttribute('data-rows'));

  updateBytes = 0;
  const times = [];
  for (let i = 0; i < clicks; i++) {
    const top = Math.floor(((i * 7919) % total) / 10) * 10;
    await scrollGrid(page, F, 'DBGrid1', top);
    const row = top + (i % 10);
    // Timed inside the page, from the click to the redraw that marks the row current, so the
    // driver's own round trips are not counted.
    const ms = await control(page, F, 'DBGrid1').evaluate((grid, r) => new Promise((resolve) => {
      const t0 = performance.now();
      // The grid's element may be drawn anew (the focus moves to it): look for it in the screen.
      const selector = `[data-form="${grid.closest('[data-form]').dataset.form}"] [data-name="DBGrid1"] ` +
        `tr[data-row="${r}"][data-current="true"]`;
      const screen = document.getElementById('screen');
      const done = () => screen.querySelector(selector);
      new MutationObserver((_, observer) => {
        if (!done()) return;
        observer.disconnect();
        resolve(performance.now() - t0);
      }).observe(screen, { subtree: true, childList: true, attributes: true });
      grid.querySelector(`tr[data-row="${r}"] td`).click();
    }), row);
    times.push(ms);
    // The click's last update in before the next scroll: a scroll set while an update is on its way
    // would be drawn back to the window the update names.
    await page.locator('#screen[data-busy="false"]').waitFor();
  }
  times.sort((a, b) => a - b);
  const docRows = await control(page, F, 'DBGrid1').locator('tr[data-row]').count();
  console.log(`bills in the list: ${total}`);
  console.log(`opening the list: ${Math.round(openMs)} ms`);
  console.log(`click → row current: median ${percentile(times, 0.5).toFixed(1)} ms, ` +
    `95th percentile ${percentile(times, 0.95).toFixed(1)} ms (${clicks} clicks)`);
  console.log(`largest screen update after opening: ${Math.round(updateBytes / 1024)} KB`);
  console.log(`rows in the page: ${docRows}`);
  console.log(`host memory: ${memoryMB(host.pid)} MB`);
} finally {
  await browser.close();
  await host.stop();
}
