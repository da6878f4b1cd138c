// What a person sees on the collection-type editor: a label beside its radio frame is not covered,
// radio items sit in the middle of frames without a caption, the names cut at the Integração
// group's edge show their whole text as a hint, and Space on a check box toggles it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { activeForm, control, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });
const BROWSE = 'F_Especie_Cobranca';
const DETAIL = 'F_Especie_Cobranca_Detalhe';

const page = () => session.page;
const press = (formName, name) => control(page(), formName, name).locator('button').click();

async function openType(description) {
  await press('F_KarvoHost', 'B_EspecieCobranca');
  await activeForm(page(), BROWSE).waitFor();
  const grid = control(page(), BROWSE, 'DBGrid1');
  const texts = (await grid.locator('[data-row] [data-field="DESCRICAO"]').allTextContents()).map((t) => t.trim());
  const row = texts.indexOf(description);
  assert.ok(row >= 0, texts.join(' | '));
  await grid.locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
}

// Closes the editor, answering "No" when it asks whether to save, and the browse.
async function leave() {
  await press(DETAIL, 'B_Sair');
  const question = page().locator('[data-dialog="message"] [data-button="No"]');
  const quiet = (p) => p.catch(() => {}); // the one that does not come ends in a time-out
  await Promise.race([quiet(question.waitFor()), quiet(activeForm(page(), BROWSE).waitFor())]);
  if (await question.count()) await question.click();
  await activeForm(page(), BROWSE).waitFor();
  await press(BROWSE, 'B_Sair');
  await activeForm(page(), 'F_KarvoHost').waitFor();
}

test('the label of a radio frame is not covered, and uncaptioned radio items sit in the middle', async () => {
  // A bank of its own collection without registration (399) shows the "Tipo Cobrança" choice.
  await openType('Carteira Loja');
  const label = control(page(), DETAIL, 'Label11');
  await label.waitFor();
  const text = await label.evaluate((e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    return range.getBoundingClientRect();
  });
  const frame = await control(page(), DETAIL, 'cxDBRadioGroup2').boundingBox();
  assert.ok(text.right <= frame.x, `the label ends at ${text.right}, its frame starts at ${frame.x}`);

  for (const name of ['AdrockDBRadioGroup1', 'cxDBRadioGroup2', 'dbrgImpressaoVencto']) {
    const group = control(page(), DETAIL, name);
    const box = await group.boundingBox();
    const item = await group.locator('[data-index]').first().boundingBox();
    const offset = item.y + item.height / 2 - (box.y + box.height / 2);
    assert.ok(Math.abs(offset) <= 3, `${name}: items ${offset} px from the middle`);
  }
  await leave();
});

test('names cut at the Integração group keep their size and show the whole text as a hint', async () => {
  await openType('Cartão de Crédito PagSul');
  const cut = await page().locator(`[data-form="${DETAIL}"] [data-name="gbIntegracao"] .ctl.label.clip`)
    .evaluateAll((labels) => labels.filter((l) => l.scrollWidth > l.clientWidth)
      .map((l) => ({ name: l.dataset.name, text: l.textContent, hint: l.title })));
  assert.ok(cut.length > 0, 'a name of the demo runs past its control');
  for (const { name, text, hint } of cut) assert.equal(hint, text, name);
  assert.ok(cut.some(({ hint }) => hint.startsWith('PagSul Credenciadora de Ca') && hint.length > 26),
    JSON.stringify(cut));
  await leave();
});

test('Space on a check box toggles it, as a click does', async () => {
  await openType('Carteira Loja');
  const box = control(page(), DETAIL, 'DBCheckBox1').locator('input');
  const before = await box.isChecked();
  await box.click();
  await page().locator(`[data-form="${DETAIL}"] [data-name="DBCheckBox1"][data-focused="true"]`).waitFor();
  await page().waitForFunction(([sel, want]) => document.querySelector(sel)?.checked === want,
    [`[data-form="${DETAIL}"] [data-name="DBCheckBox1"] input`, !before]);
  await page().keyboard.press(' ');
  await page().waitForFunction(([sel, want]) => document.querySelector(sel)?.checked === want,
    [`[data-form="${DETAIL}"] [data-name="DBCheckBox1"] input`, before]);
  await leave();
});
