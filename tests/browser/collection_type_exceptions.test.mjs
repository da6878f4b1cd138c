// The surcharge exceptions by product line as a user works with them: from a stored "Cartão" type,
// the list of its exceptions, a new one whose line comes from the lookup (F3), its save, and the
// exception found again after the type is opened anew.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { activeForm, control, readUntil, shot, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });
const BROWSE = 'F_Especie_Cobranca';
const DETAIL = 'F_Especie_Cobranca_Detalhe';
const LIST = 'F_Especie_Cobranca_Excecao';
const EDITOR = 'F_Especie_Cobranca_Excecao_Detalhe';
const LOOKUP = 'F_PesquisaGlobal5';

const page = () => session.page;
const press = (formName, name) => control(page(), formName, name).locator('button').click();

// The texts of a grid's rows, each as its cells' texts.
async function rows(formName, gridName) {
  const grid = control(page(), formName, gridName);
  const result = [];
  for (const row of await grid.locator('[data-row]').all())
    result.push((await row.locator('[data-field]').allTextContents()).map((t) => t.trim()));
  return result;
}

// The rows once `wanted` holds for them (the page redraws after the forms' thread).
async function rowsWhen(formName, gridName, wanted) {
  return readUntil(page(), () => rows(formName, gridName), wanted, gridName);
}

// Opens the stored type `description` for alteration and its exceptions list.
async function openExceptions(description) {
  await control(page(), 'F_KarvoHost', 'B_EspecieCobranca').locator('button').click();
  await activeForm(page(), BROWSE).waitFor();
  const descriptions = (await control(page(), BROWSE, 'DBGrid1').locator('[data-row] [data-field="DESCRICAO"]')
    .allTextContents()).map((t) => t.trim());
  const row = descriptions.indexOf(description);
  assert.ok(row >= 0, descriptions.join(' | '));
  await control(page(), BROWSE, 'DBGrid1').locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
  await press(DETAIL, 'btnExcecao');
  await activeForm(page(), LIST).waitFor();
}

// Leaves the list, the type's editor (nothing changed there) and the browse.
async function closeAll() {
  await press(LIST, 'B_Sair');
  await activeForm(page(), DETAIL).waitFor();
  await press(DETAIL, 'B_Sair');
  await activeForm(page(), BROWSE).waitFor();
  await press(BROWSE, 'B_Sair');
  await activeForm(page(), 'F_KarvoHost').waitFor();
}

test('a product-line exception added through the lookup is found after reopening', async () => {
  await openExceptions('Cartão de Crédito PagSul');
  assert.equal(await control(page(), LIST, 'b_AlteraExcecao').getAttribute('data-enabled'), 'true');
  await rowsWhen(LIST, 'grdExcecaoLinhaProduto', (r) => r.length === 2);

  await press(LIST, 'b_IncluiExcecao');
  await activeForm(page(), EDITOR).waitFor();
  // F3 in the line code opens the product lines; a double click takes one.
  await control(page(), EDITOR, 'edtLinhaProduto').locator('input').press('F3');
  await activeForm(page(), LOOKUP).waitFor();
  const lines = await rowsWhen(LOOKUP, 'DBGrid1', (r) => r.length === 5);
  const row = lines.findIndex((cells) => cells.includes('Nutrição Animal'));
  assert.ok(row >= 0, JSON.stringify(lines));
  await control(page(), LOOKUP, 'DBGrid1').locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), EDITOR).waitFor();
  await page().locator(`[data-form="${EDITOR}"] [data-name="txtDescricaoLinhaProduto"]`)
    .filter({ hasText: 'Nutrição Animal' }).waitFor();
  assert.equal(await control(page(), EDITOR, 'edtLinhaProduto').locator('input').inputValue(), '40');
  const surcharge = control(page(), EDITOR, 'edtAcrescimoPreAutorizacao').locator('input');
  await surcharge.fill('7,5');
  await surcharge.press('Tab');
  await shot(page(), 'collection-type-exception-editor');
  await press(EDITOR, 'B_Grava');
  await activeForm(page(), LIST).waitFor();
  await rowsWhen(LIST, 'grdExcecaoLinhaProduto', (r) => r.length === 3);
  await closeAll();

  await openExceptions('Cartão de Crédito PagSul');
  const found = await rowsWhen(LIST, 'grdExcecaoLinhaProduto', (r) => r.length === 3);
  assert.ok(found.some((cells) => cells.join('|') === '40|Nutrição Animal|7,50'), JSON.stringify(found));
  await shot(page(), 'collection-type-exceptions');
  await closeAll();
});
