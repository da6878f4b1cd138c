// The freight bills as a user works with them: open them from the main screen, answer the host's
// warning, filter by period and status, select two with Ctrl+click, print them with layout one,
// see the two-page preview and save its PDF.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { activeForm, control, pictureShown, savePreviewPdf, shot, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });

const F = 'F_Fretes_CTRC';
const rows = () => session.page.locator(`[data-form="${F}"] [data-name="DBGrid1"] tbody tr[data-row]`);

async function typeDate(name, text) {
  const input = control(session.page, F, name).locator('input');
  await input.click();
  await input.fill(text);
  await input.press('Tab');
  await session.page.locator(`[data-form="${F}"] [data-name="${name}"]:not([data-focused="true"])`).waitFor();
}

test('the main screen shows the host with its two entries', async () => {
  const main = activeForm(session.page, 'F_KarvoHost');
  await main.waitFor();
  assert.equal(await main.getAttribute('data-class'), 'TF_KarvoHost');
  assert.equal(await main.locator('[data-caption]').textContent(), 'KARVO');
  assert.equal(await control(session.page, 'F_KarvoHost', 'B_EspecieCobranca').textContent(), 'Espécies de Cobrança');
  assert.equal(await control(session.page, 'F_KarvoHost', 'B_Fretes').textContent(), 'Fretes CTRC');
  await shot(session.page, 'main-screen');
});

test('printing without a selection brings a warning that the user answers', async () => {
  await control(session.page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(session.page, F).waitFor();
  assert.ok((await rows().count()) >= 5);
  await control(session.page, F, 'B_ImprimeValdrin').locator('button').click();
  const box = session.page.locator('[data-dialog="message"]');
  await box.waitFor();
  assert.equal(await box.getAttribute('data-text'), 'Selecione ao menos um conhecimento para imprimir.');
  await shot(session.page, 'freight-warning');
  await box.locator('[data-button="OK"]').click();
  await box.waitFor({ state: 'detached' });
  await activeForm(session.page, F).waitFor();
});

test('the list follows the status boxes and the period', async () => {
  await control(session.page, F, 'cbImpressos').locator('label').click();
  await session.page.locator(`[data-form="${F}"] [data-name="cbImpressos"] input:not(:checked)`).waitFor();
  await control(session.page, F, 'cbCancelados').locator('label').click();
  await session.page.locator(`[data-form="${F}"] [data-name="cbCancelados"] input:not(:checked)`).waitFor();
  await typeDate('AdrockDateTimeEdit1', '01/01/2024');
  await typeDate('AdrockDateTimeEdit2', '30/06/2024');
  await session.page.waitForFunction((sel) => document.querySelectorAll(sel).length === 2,
    `[data-form="${F}"] [data-name="DBGrid1"] tbody tr[data-row]`);
  const statuses = await session.page.locator(`[data-form="${F}"] td[data-field="STATUS"]`).allTextContents();
  assert.deepEqual(statuses, ['P', 'P']);
  const dates = await session.page.locator(`[data-form="${F}"] td[data-field="DATA_EMISSAO"]`).allTextContents();
  for (const d of dates) assert.match(d, /^\d\d\/0[1-6]\/2024$/);
  await shot(session.page, 'freight-filtered');
});

test('two bills chosen with Ctrl+click print with layout one as a two-page preview with its PDF', async () => {
  await rows().nth(0).locator('td').first().click();
  await session.page.locator(`[data-form="${F}"] tr[data-row="0"][data-selected="true"]`).waitFor();
  await rows().nth(1).locator('td').first().click({ modifiers: ['Control'] });
  await session.page.locator(`[data-form="${F}"] tr[data-row="1"][data-selected="true"]`).waitFor();
  assert.equal(await session.page.locator(`[data-form="${F}"] tr[data-selected="true"]`).count(), 2);
  await shot(session.page, 'freight-selected');

  await control(session.page, F, 'B_ImprimeValdrin').locator('button').click();
  const preview = session.page.locator('[data-form][data-active="true"][data-class="TRDprintPreviewForm"]');
  await preview.waitFor();
  await preview.locator('img[data-page="2"]').waitFor();
  assert.equal(await preview.locator('img[data-page]').count(), 2);
  for (const img of await preview.locator('img[data-page]').all()) {
    await pictureShown(img);
    assert.ok(await img.evaluate((e) => e.naturalWidth > 200), 'the page picture loads');
  }
  await shot(session.page, 'freight-preview');

  const pdfPath = await savePreviewPdf(session.page, preview, 'freight-valdrin.pdf');
  const pdf = fs.readFileSync(pdfPath, 'latin1');
  assert.ok(pdf.startsWith('%PDF'));
  assert.equal((pdf.match(/\/Type\s*\/Page[^s]/g) || []).length, 2);

  // Esc closes the preview.
  await session.page.keyboard.press('Escape');
  await activeForm(session.page, F).waitFor();
  // The list comes back with the same filter.
  assert.equal(await rows().count(), 2);
  await control(session.page, F, 'B_Sair').locator('button').click();
  await activeForm(session.page, 'F_KarvoHost').waitFor();
});

// The program's answer to the user's last input can reach the page after the user has already
// clicked elsewhere and started typing: that older screen must not take the focus and the text away.
test('a date typed while an older update arrives keeps its focus and its text', async () => {
  const page = session.page;
  await control(page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(page, F).waitFor();
  await control(page, F, 'cbPendentes').locator('input:checked').waitFor();

  // Hold back the screen that follows the click on the box until the user is typing the date.
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let holding;
  const held = new Promise((resolve) => { holding = resolve; });
  const seen = Number(await page.locator('#screen').getAttribute('data-version'));
  let phase = 'waiting';
  await page.route('**/state?*', async (route) => {
    if (phase !== 'waiting') return route.continue();
    const response = await route.fetch();
    if ((await response.json()).screenVersion === seen) return route.fulfill({ response });
    phase = 'holding';
    holding();
    await released;
    phase = 'done';
    await route.fulfill({ response });
  });
  await control(page, F, 'cbPendentes').locator('label').click();
  await held;
  const input = control(page, F, 'AdrockDateTimeEdit1').locator('input');
  await input.click();
  await input.press('Control+a');
  await page.keyboard.type('01/0');
  release();
  await page.locator(`[data-form="${F}"] [data-name="cbPendentes"] input:not(:checked)`).waitFor();
  await control(page, F, 'AdrockDateTimeEdit1').and(page.locator('[data-focused="true"]')).waitFor();
  await page.keyboard.type('1/2024');
  assert.equal(await page.evaluate(() => document.activeElement.closest('[data-name]').dataset.name),
    'AdrockDateTimeEdit1');
  assert.equal(await input.inputValue(), '01/01/2024');
  await page.keyboard.press('Tab');
  await control(page, F, 'AdrockDateTimeEdit2').and(page.locator('[data-focused="true"]')).waitFor();
  assert.equal(await control(page, F, 'AdrockDateTimeEdit1').locator('input').inputValue(), '01/01/2024');
  await control(page, F, 'B_Sair').locator('button').click();
  await activeForm(page, 'F_KarvoHost').waitFor();
});
