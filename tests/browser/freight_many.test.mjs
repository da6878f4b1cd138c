// A carrier's freight list of 10,000 bills, as a user works with it: the page holds the rows in view
// only, the scroll bar, the wheel and the keys move through all of them, and bills chosen with
// Shift+click and Ctrl+click among rows never drawn together print exactly.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { activeForm, control, savePreviewPdf, scrollGrid, shot, useHostAndBrowser } from './harness.mjs';

const BILLS = 10000;
const session = useHostAndBrowser({ before, after, assert }, { bills: BILLS });

const F = 'F_Fretes_CTRC';
const grid = () => control(session.page, F, 'DBGrid1');
const rows = () => grid().locator('tbody tr[data-row]');
const rowAt = (r) => grid().locator(`tr[data-row="${r}"]`);
const positions = async () => (await rows().evaluateAll((trs) => trs.map((tr) => Number(tr.dataset.row))));

async function pressOnGrid(key) {
  await session.page.keyboard.press(key);
}

test('the list of 10,000 bills opens with the rows in view only and a scroll bar over all', async () => {
  await control(session.page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(session.page, F).waitFor();
  await rowAt(0).waitFor();
  const total = Number(await grid().getAttribute('data-rows'));
  assert.ok(total >= BILLS, `the grid counts every bill (${total})`);
  const shown = await positions();
  assert.ok(shown.length > 10 && shown.length <= 30, `a window of rows, not the list (${shown.length})`);
  assert.deepEqual(shown, shown.map((_, i) => i));
  await shot(session.page, 'freight-many');
});

test('the scroll bar, the wheel and the keys move the window', async () => {
  await scrollGrid(session.page, F, 'DBGrid1', 5000);
  assert.equal((await positions())[0], 5000);
  assert.equal(await grid().locator('tr[data-current="true"]').count(), 0, 'the current row stays where it was');

  await rowAt(5003).locator('td').first().hover();
  await session.page.mouse.wheel(0, 300); // three notches, three rows each
  await rowAt(5009).waitFor();
  await grid().locator('tr[data-row="5000"]').waitFor({ state: 'detached' });

  await rowAt(5010).locator('td').first().click();
  await grid().locator('tr[data-row="5010"][data-current="true"]').waitFor();
  await pressOnGrid('Control+End');
  const last = Number(await grid().getAttribute('data-rows')) - 1;
  await grid().locator(`tr[data-row="${last}"][data-current="true"]`).waitFor();
  const window = (await positions()).length; // at the bottom, the window is full
  await pressOnGrid('PageUp');
  await grid().locator(`tr[data-row="${last - window}"][data-current="true"]`).waitFor();
  await pressOnGrid('Control+Home');
  await grid().locator('tr[data-row="0"][data-current="true"]').waitFor();
  await pressOnGrid('ArrowDown');
  await grid().locator('tr[data-row="1"][data-current="true"]').waitFor();
  assert.ok((await positions()).length <= 30, 'the page keeps a bounded document');
});

test('a scroll whose event comes only after a later update is not undone by that update', async () => {
  // The user moves the bar; its scroll event is held back (as when an update lands in the same frame)
  // and a click's update arrives first, carrying the window from before the move.
  await grid().locator('[data-scrollbar]').evaluate((bar) => {
    const rowHeight = Number(bar.closest('[data-rows]').dataset.rowHeight);
    bar.addEventListener('scroll', (ev) => ev.stopImmediatePropagation(), { capture: true, once: true });
    bar.scrollTop = 3000 * rowHeight;
  });
  await session.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await rowAt(2).locator('td').first().click();
  await rowAt(3000).waitFor();
  assert.equal((await positions())[0], 3000, 'the window is where the user moved the bar');
  await scrollGrid(session.page, F, 'DBGrid1', 0);
});

test('a Shift+click range and a Ctrl+click across rows out of view print exactly those bills', async () => {
  await scrollGrid(session.page, F, 'DBGrid1', 9001);
  await rowAt(9001).locator('td').first().click();
  await grid().locator('tr[data-row="9001"][data-selected="true"]').waitFor();
  await scrollGrid(session.page, F, 'DBGrid1', 9040);
  await rowAt(9040).locator('td').first().click({ modifiers: ['Shift'] });
  await grid().locator('tr[data-row="9040"][data-selected="true"]').waitFor();
  await scrollGrid(session.page, F, 'DBGrid1', 20);
  await rowAt(20).locator('td').first().click({ modifiers: ['Control'] });
  await grid().locator('tr[data-row="20"][data-selected="true"]').waitFor();
  // Rows 9001..9040 (the middle ones never drawn) and row 20: 41 bills that never showed together.
  const chosen = [20, ...Array.from({ length: 40 }, (_, i) => 9001 + i)];
  await scrollGrid(session.page, F, 'DBGrid1', 9020);
  const shownChosen = (await positions()).filter((r) => chosen.includes(r));
  assert.ok(shownChosen.includes(9025), 'a row between the ends, never drawn before');
  assert.deepEqual(await grid().locator('tr[data-selected="true"]').evaluateAll((trs) => trs.map((tr) => Number(tr.dataset.row))),
    shownChosen, 'the rows between the ends are chosen too');

  // The emission dates of the chosen rows in the list's order, read by scrolling to each.
  chosen.sort((a, b) => a - b);
  const dates = [];
  for (const r of chosen) {
    if (!(await rowAt(r).count())) await scrollGrid(session.page, F, 'DBGrid1', r);
    dates.push(await rowAt(r).locator('td[data-field="DATA_EMISSAO"]').textContent());
  }

  await control(session.page, F, 'B_ImprimeValdrin').locator('button').click();
  const preview = session.page.locator('[data-form][data-active="true"][data-class="TRDprintPreviewForm"]');
  await preview.waitFor({ timeout: 120000 });
  const pdfPath = await savePreviewPdf(session.page, preview, 'freight-many.pdf');
  const text = execFileSync('pdftotext', ['-layout', pdfPath, '-'], { encoding: 'utf8' });
  const pages = text.split('\f').filter((p) => p.trim());
  assert.equal(pages.length, chosen.length, 'one page a bill');
  await control(session.page, 'F_RDprintPreview', 'B_Fechar').locator('button').click();
  await activeForm(session.page, F).waitFor();
  // Each page is the chosen bill of its place: the form prints the emission date as day, month, year.
  const printed = pages.map((page) => (page.match(/(\d\d) +(\d\d) +(\d{4})/) || []).slice(1).join('/'));
  assert.deepEqual(printed, dates);
});
