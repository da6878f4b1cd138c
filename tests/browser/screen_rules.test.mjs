// Rules of the collection-type editor as a user meets them in the browser: a one-character
// description of means of payment 99 is refused even when its one character takes two bytes, and an
// account row left without its account is refused when the grid posts it, so the type is saved
// without it and the company can be given its account afterwards.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { activeForm, control, readUntil, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });
const HOST = 'F_KarvoHost';
const BROWSE = 'F_Especie_Cobranca';
const DETAIL = 'F_Especie_Cobranca_Detalhe';
const LOOKUP = 'F_PesquisaGlobal';

const page = () => session.page;
const press = (formName, name) => control(page(), formName, name).locator('button').click();
const accounts = () => control(page(), DETAIL, 'cxGridCCTitulo');

async function typeInto(formName, name, text) {
  const input = control(page(), formName, name).locator('input');
  await input.fill(text);
  await input.press('Tab');
}

async function openBrowse() {
  await press(HOST, 'B_EspecieCobranca');
  await activeForm(page(), BROWSE).waitFor();
}

async function closeBrowse() {
  await press(BROWSE, 'B_Sair');
  await activeForm(page(), HOST).waitFor();
}

async function openRow(description) {
  const grid = control(page(), BROWSE, 'DBGrid1');
  const texts = (await grid.locator('[data-row] [data-field="DESCRICAO"]').allTextContents()).map((t) => t.trim());
  const row = texts.indexOf(description);
  assert.ok(row >= 0, texts.join(' | '));
  await grid.locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
}

// The message box's text, answered with `button`.
async function answerMessage(button) {
  const box = page().locator('[data-dialog="message"]');
  await box.waitFor();
  const text = await box.getAttribute('data-text');
  await box.locator(`[data-button="${button}"]`).click();
  await box.waitFor({ state: 'detached' });
  return text;
}

// Chooses, in the lookup that the cell's ellipsis brings up, the row whose `field` cell reads `text`.
async function pickInCell(row, cellField, field, text) {
  await accounts().locator(`[data-row="${row}"] [data-field="${cellField}"] [data-cell-button="0"]`).click();
  await activeForm(page(), LOOKUP).waitFor();
  const lookup = control(page(), LOOKUP, 'DBGrid1');
  const texts = (await lookup.locator(`[data-row] [data-field="${field}"]`).allTextContents()).map((t) => t.trim());
  const at = texts.indexOf(text);
  assert.ok(at >= 0, `${text} not in ${texts.join(' | ')}`);
  await lookup.locator(`[data-row="${at}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
}

// The companies of the account rows once they read `wanted` (the page redraws after the forms'
// thread); an ellipsis cell's text ends with its button's caption.
async function companiesWhen(wanted) {
  await readUntil(page(), async () =>
    (await accounts().locator('[data-row] [data-field="CODIGO_EMPRESA"]').allTextContents())
      .map((t) => t.replace(/\.\.\.$/, '').trim()),
  (texts) => texts.join('|') === wanted.join('|'), 'account rows');
}

test('a description of one accented letter is too short for means of payment 99', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Novo');
  await activeForm(page(), DETAIL).waitFor();
  await typeInto(DETAIL, 'DBEdit2', 'Outros com uma letra');
  const meio = control(page(), DETAIL, 'DBLCB_MeioPgtoSefaz');
  await meio.click();
  await meio.locator('[data-index]').filter({ hasText: /^\s*99 - / }).first().click();
  await page().locator(`[data-form="${DETAIL}"] [data-name="dbeDescricaoMeioPagamento"][data-enabled="true"]`).waitFor();
  await typeInto(DETAIL, 'dbeDescricaoMeioPagamento', 'É');
  await press(DETAIL, 'B_Grava');
  assert.equal(await answerMessage('OK'),
    'Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente de ' +
    '"OUTROS"! Por favor, verifique!');
  await activeForm(page(), DETAIL).waitFor();
  await press(DETAIL, 'B_Sair');
  assert.equal(await answerMessage('No'), 'Dados alterados. Deseja gravar o registro?');
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});

test('an account row without its account is refused and the type saved without it', async () => {
  await openBrowse();
  await openRow('Cartão de Débito Rede Planalto');
  await companiesWhen(['1']);
  await press(DETAIL, 'B_Adiciona');
  // The new row is drawn after the stored one.
  await companiesWhen(['1', '']);
  await pickInCell(1, 'CODIGO_EMPRESA', 'Codigo Empresa', '4');
  // The company's check focuses the grid; leaving the row posts it.
  await page().locator(`[data-form="${DETAIL}"] [data-name="cxGridCCTitulo"][data-focused="true"]`).waitFor();
  await page().keyboard.press('ArrowUp');
  assert.equal(await answerMessage('OK'),
    'Obrigatório informar Conta Contábil da empresa 4 - Agropecuária Serra Verde S.A.!');
  await press(DETAIL, 'B_Grava');
  await activeForm(page(), BROWSE).waitFor();

  // Opened again: only the stored row; company 4 can now be given its account.
  await openRow('Cartão de Débito Rede Planalto');
  await companiesWhen(['1']);
  await press(DETAIL, 'B_Adiciona');
  await companiesWhen(['1', '']);
  await pickInCell(1, 'CODIGO_EMPRESA', 'Codigo Empresa', '4');
  await pickInCell(1, 'CONTA', 'Conta', '1102002');
  await accounts().locator('[data-row] [data-field="DESCRICAO"]', { hasText: 'Cartões de Crédito a Receber' }).waitFor();
  assert.equal(await page().locator('[data-dialog="message"]').count(), 0);
  await press(DETAIL, 'B_Grava');
  await activeForm(page(), BROWSE).waitFor();
  await openRow('Cartão de Débito Rede Planalto');
  await companiesWhen(['1', '4']);
  await press(DETAIL, 'B_Sair');
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});
