// The collection types as a user works with them: the grid's titles, a new wallet type found in the
// grid, the warning of means of payment 99 without a description, the lock of Alter, filter and sort
// by a title, the listing's preview, a card type with its settings and an account per company found
// again after reopening, and a card type without its API refused. The detail form's picture is kept
// with the screenshots.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { activeForm, control, readUntil, savePreviewPdf, shot, shotsDir, useHostAndBrowser } from './harness.mjs';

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
  return readUntil(page(), async () => (await column(field)).map((t) => t.trim()),
    (texts) => texts.length > 0 && wanted(texts), field);
}

test('the grid shows the five column titles, centred as the screen sets them', async () => {
  await openBrowse();
  const titles = (await grid().locator('[data-column]').allTextContents()).map((t) => t.trim());
  assert.deepEqual(titles, ['Código', 'Descrição', 'Tipo', 'Banco', 'Cobr. Eletrônica']);
  const aligns = await grid().locator('th[data-column]').evaluateAll((ths) => ths.map((th) => getComputedStyle(th).textAlign));
  assert.deepEqual(aligns, ['center', 'center', 'center', 'center', 'center']);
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
  await preview.locator('[data-name="Pagina1"] img[data-page="1"]').waitFor();
  await shot(page(), 'collection-types-listing');

  // The PDF link saves the listing with the grid's rows.
  const pdfPath = await savePreviewPdf(page(), preview, 'collection-types-listing.pdf');
  const text = execFileSync('pdftotext', ['-layout', pdfPath, '-'], { encoding: 'utf8' });
  assert.match(text, /Listagem Espécie Cobrança/);
  assert.match(text, /Cartão de Débito Rede Planalto/);

  // At 100 % the A4 page is taller than the form, which scrolls to show its foot.
  await preview.locator('[data-name="B_Zoom100"] button').click();
  await preview.locator('[data-name="LabelZoom"]', { hasText: 'Zoom: 100%' }).waitFor();
  const client = preview.locator('.client');
  const sizes = await client.evaluate((c) => {
    c.scrollTop = c.scrollHeight;
    const img = c.querySelector('img[data-page="1"]').getBoundingClientRect();
    const box = c.getBoundingClientRect();
    return { scrollable: c.scrollHeight > c.clientHeight, imgBottom: img.bottom, boxBottom: box.bottom,
      inWindow: box.bottom <= window.innerHeight };
  });
  assert.ok(sizes.scrollable && sizes.inWindow, JSON.stringify(sizes));
  assert.ok(sizes.imgBottom <= sizes.boxBottom, JSON.stringify(sizes));

  // Esc closes the preview.
  await page().keyboard.press('Escape');
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});

// Chooses, in the lookup dialog that `open` brings up, the row whose `field` cell reads `text`.
async function pick(open, field, text) {
  await open();
  await activeForm(page(), 'F_PesquisaGlobal').waitFor();
  const lookup = control(page(), 'F_PesquisaGlobal', 'DBGrid1');
  const texts = (await lookup.locator(`[data-row] [data-field="${field}"]`).allTextContents()).map((t) => t.trim());
  const row = texts.indexOf(text);
  assert.ok(row >= 0, `${text} not in ${texts.join(' | ')}`);
  await lookup.locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
}

async function f3In(name) {
  await control(page(), DETAIL, name).locator('input').click();
  await page().keyboard.press('F3');
}

// The text control's value once it reads `wanted` (the page redraws after the forms' thread).
async function valueWhen(name, wanted) {
  const input = control(page(), DETAIL, name).locator('input');
  await readUntil(page(), async () => (await input.inputValue()).trim(), (v) => v === wanted, name);
}

async function textOf(name) {
  return (await control(page(), DETAIL, name).textContent()).trim();
}

const accounts = () => control(page(), DETAIL, 'cxGridCCTitulo');

async function cellButton(row, field) {
  await accounts().locator(`[data-row="${row}"] [data-field="${field}"] [data-cell-button="0"]`).click();
}

async function openRow(description) {
  const row = (await column('DESCRICAO')).findIndex((t) => t.trim() === description);
  assert.ok(row >= 0, description);
  await grid().locator(`[data-row="${row}"]`).first().dblclick();
  await activeForm(page(), DETAIL).waitFor();
}

test('a "Cartão" type with its card settings and an account per company is found again', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Novo');
  await activeForm(page(), DETAIL).waitFor();
  await typeInto(DETAIL, 'DBEdit2', 'Cartão da Web');
  await control(page(), DETAIL, 'AdrockDBRadioGroup1').locator('[data-index="4"]').click();
  await valueWhen('edtAcrescimoPreAutorizacao', '10,00');
  // The card codes through F3 and through the buttons.
  await pick(() => f3In('edtTipoAPI'), 'Código', '3');
  await pick(() => press(DETAIL, 'btnAPI'), 'Descrição', 'Cirro Connect');
  await pick(() => f3In('edtAutoTextoEmailNotificacao'), 'Nome', 'Captura de pré-autorização realizada');
  await pick(() => press(DETAIL, 'btnHistoricoTituloCartao'), 'Código', '101');
  assert.equal(await textOf('txtTipoAPI'), 'Cirro Pagamentos S.A.');
  assert.equal(await textOf('txtCNPJCredenciadora'), '03.880.492/0001-45');
  // One account for company 4, through the two ellipsis lookups; the type is saved first.
  await press(DETAIL, 'B_Adiciona');
  await accounts().locator('[data-row="0"]').first().waitFor();
  await pick(() => cellButton(0, 'CODIGO_EMPRESA'), 'Codigo Empresa', '4');
  await pick(() => cellButton(0, 'CONTA'), 'Conta', '1102002');
  await accounts().locator('[data-row] [data-field="DESCRICAO"]', { hasText: 'Cartões de Crédito a Receber' }).waitFor();
  fs.mkdirSync(shotsDir, { recursive: true });
  await activeForm(page(), DETAIL).screenshot({ path: path.join(shotsDir, 'collection-type-detail.png') });
  await press(DETAIL, 'B_Grava');
  await activeForm(page(), BROWSE).waitFor();

  await openRow('Cartão da Web');
  await valueWhen('edtTipoAPI', '3');
  await valueWhen('edtAPI', '3');
  await valueWhen('edtAutoTextoEmailNotificacao', '5');
  await valueWhen('edtHistoricoTituloCartao', '101');
  await valueWhen('edtAcrescimoPreAutorizacao', '10,00');
  await valueWhen('edtMaximoParcelas', '2');
  assert.equal(await textOf('txtAPI'), 'Cirro Connect');
  assert.equal(await textOf('txtAutoTextoEmailNotificacao'), 'Captura de pré-autorização realizada');
  assert.equal(await textOf('txtHistoricoTituloCartao'), 'Recebimento de título em cartão de crédito');
  // A cell's text without the caption of its ellipsis button.
  const cells = async (field) =>
    (await accounts().locator(`[data-row] [data-field="${field}"]`).allTextContents()).map((t) => t.replace(/\.\.\.$/, '').trim());
  assert.deepEqual(await cells('CODIGO_EMPRESA'), ['4']);
  assert.deepEqual(await cells('RAZAO_SOCIAL'), ['Agropecuária Serra Verde S.A.']);
  assert.deepEqual(await cells('CONTA'), ['1102002']);
  await press(DETAIL, 'B_Sair');
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});

test('a card type without its API is refused with its warning', async () => {
  await openBrowse();
  await press(BROWSE, 'B_Novo');
  await activeForm(page(), DETAIL).waitFor();
  await typeInto(DETAIL, 'DBEdit2', 'Cartão sem API');
  await control(page(), DETAIL, 'AdrockDBRadioGroup1').locator('[data-index="4"]').click();
  await typeInto(DETAIL, 'edtTipoAPI', '1');
  await press(DETAIL, 'B_Grava');
  const box = page().locator('[data-dialog="message"]');
  await box.waitFor();
  assert.equal(await box.getAttribute('data-text'), 'Para Espécie de Cobrança "Cartão", é obrigatório informar a API!');
  await box.locator('[data-button="OK"]').click();
  await activeForm(page(), DETAIL).waitFor();
  assert.equal(await control(page(), DETAIL, 'edtAPI').getAttribute('data-focused'), 'true');
  await press(DETAIL, 'B_Sair');
  const question = page().locator('[data-dialog="message"]');
  await question.waitFor();
  await question.locator('[data-button="No"]').click();
  await activeForm(page(), BROWSE).waitFor();
  await closeBrowse();
});
