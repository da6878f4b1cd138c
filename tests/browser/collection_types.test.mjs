// The collection types as a user works with them: the grid's titles, a new wallet type found in the
// grid, the warning of means of payment 99 without a description, the lock of Alter, filter and sort
// by a title, and the listing's preview. The detail form's picture is kept with the screenshots.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { activeForm, control, shot, shotsDir, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });
const BROWSE = 'F_Especie_Cobranca';
const DETAIL = 'F_Especie_Cobranca_Detalhe';

const page = () => session.page;
const press = (formName, name) => control(page(), formName, name).locator('button').click();
const grid = () => control(page(), BROWSE, 'DBGrid1');

async function typeInto(formName, name, text) {
  const input = control(page(), formName, name).locator('input');
  await input.fill(text);
  await input.press('Tab');
}

async function openBrowse() {
  await control(page(), 'F_KarvoHost', 'B_EspecieCobranca').locator('button').click();
  await activeForm(page(), BROWSE).waitFor();
}

async function closeBrowse() {
  await press(BROWSE, 'B_Sair');
  await activeForm(page(), 'F_KarvoHost').waitFor();
}

// The text of every cell of one column, in grid order.
async function column(field) {
  return grid().locator(`[data-row] [data-field="${field}"]`).allTextContents();
}

// The column's texts once `wanted` holds for them (the page redraws after the forms' thread).
async function columnWhen(field, wanted) {
  let texts = [];
  for (let tries = 0; tries < 100; ++tries) {
    texts = (await column(field)).map((t) => t.trim());
    if (texts.length > 0 && wanted(texts)) return texts;
    await page().waitForTimeout(100);
  }
  assert.fail(`${field}: ${texts.join(' | ')}`);
}

test('the grid shows the five column titles', async () => {
  await openBrowse();
  const titles = (await grid().locator('[data-column]').allTextContents()).map((t) => t.trim());
  assert.deepEqual(titles, ['Código', 'Descrição', 'Tipo', 'Banco', 'Cobr. Eletrônica']);
  await closeBrowse();
});

test('a new "Carteira" type is saved and found in the grid', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Novo');
  await activeForm(page(), DETAIL).waitFor();
  await typeInto(DETAIL, 'DBEdit2', 'Carteira da Web');
  await control(page(), DETAIL, 'AdrockDBRadioGroup1').locator('[data-index="1"]').click();
  // "Carteira" brings the due-date choice.
  await page().locator(`[data-form="${DETAIL}"] [data-name="dbrgImpressaoVencto"][data-visible="true"]`).waitFor();
  fs.mkdirSync(shotsDir, { recursive: true });
  await activeForm(page(), DETAIL).screenshot({ path: path.join(shotsDir, 'collection-type-detail.png') });
  await press(DETAIL, 'B_Grava');
  await activeForm(page(), BROWSE).waitFor();
  const descriptions = await column('DESCRICAO');
  const row = descriptions.findIndex((t) => t.trim() === 'Carteira da Web');
  assert.ok(row >= 0, descriptions.join(' | '));
  const types = await column('DESCRICAO_TIPO');
  assert.equal(types[row].trim(), 'Carteira');
  await closeBrowse();
});

test('means of payment 99 without a description is refused with its warning', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Novo');
  await activeForm(page(), DETAIL).waitFor();
  await typeInto(DETAIL, 'DBEdit2', 'Outros sem descrição');
  const meio = control(page(), DETAIL, 'DBLCB_MeioPgtoSefaz');
  await meio.click();
  await meio.locator('[data-index]').filter({ hasText: /^\s*99 - / }).first().click();
  await press(DETAIL, 'B_Grava');
  const box = page().locator('[data-dialog="message"]');
  await box.waitFor();
  assert.equal(await box.getAttribute('data-text'),
    'Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a ' +
    'Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!');
  await box.locator('[data-button="OK"]').click();
  await activeForm(page(), DETAIL).waitFor();
  await press(DETAIL, 'B_Sair');
  const question = page().locator('[data-dialog="message"]');
  await question.waitFor();
  await question.locator('[data-button="No"]').click();
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});

test('altering a row locks its type, species and commitment', async () => {
  await openBrowse();
  const descriptions = await column('DESCRICAO');
  const row = descriptions.findIndex((t) => t.trim() === 'Carteira Loja');
  await grid().locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
  for (const name of ['AdrockDBRadioGroup1', 'DBEdit4', 'DBEdit5', 'B_Especie', 'b_empenho'])
    assert.equal(await control(page(), DETAIL, name).getAttribute('data-enabled'), 'false', name);
  assert.equal(await control(page(), DETAIL, 'PnlCobrancaSemRegistro').getAttribute('data-visible'), 'true');
  await press(DETAIL, 'B_Sair'); // nothing changed: no question
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});

test('the grid is filtered and sorted by a title click', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Filtro');
  await activeForm(page(), 'F_FiltroGlobal').waitFor();
  const where = control(page(), 'F_FiltroGlobal', 'MemoWhere').locator('textarea');
  await where.fill("TIPO = 'CA'");
  await where.press('Tab');
  await press('F_FiltroGlobal', 'B_OK');
  await activeForm(page(), BROWSE).waitFor();
  await columnWhen('DESCRICAO_TIPO', (types) => types.every((t) => t === 'Carteira'));

  const byBytes = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b));
  await grid().locator('[data-column="DESCRICAO"]').click();
  await columnWhen('DESCRICAO', (texts) => texts.join('\n') === [...texts].sort(byBytes).join('\n'));
  await closeBrowse();
});

test('the listing of the grid is previewed', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Print');
  const preview = page().locator('[data-form][data-active="true"][data-class="TQRPreviewForm"]');
  await preview.waitFor();
  await preview.locator('[data-name="Pagina1"]').waitFor();
  await shot(page(), 'collection-types-listing');
  await preview.locator('[data-name="B_Fechar"] button').click();
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});
