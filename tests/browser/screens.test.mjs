// The collection types open from the main screen and close again; the host stays usable across a
// reload during a modal box, two tabs at once and a closed tab.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { activeForm, control, launchBrowser, shot, startHost } from './harness.mjs';

let host, browser, page;

before(async () => {
  host = await startHost();
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.goto(host.url);
  await activeForm(page, 'F_KarvoHost').waitFor();
});

after(async () => {
  await browser?.close();
  const end = await host?.stop();
  assert.deepEqual(end, { code: 0, signal: null }, host?.errors());
});

test('the collection types open from the main screen and close', async () => {
  await control(page, 'F_KarvoHost', 'B_EspecieCobranca').locator('button').click();
  const especie = page.locator('[data-form][data-active="true"][data-class="TF_Especie_Cobranca"]');
  await especie.waitFor();
  assert.match(await especie.locator('[data-caption]').first().textContent(), /Esp[ée]cie/);
  await shot(page, 'collection-types');
  await especie.locator('[data-close]').first().click();
  await activeForm(page, 'F_KarvoHost').waitFor();
  assert.equal(await page.locator('[data-class="TF_Especie_Cobranca"]').count(), 0);
});

test('a reload during a modal box, a second tab and a closed tab leave the host working', async () => {
  await control(page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(page, 'F_Fretes_CTRC').waitFor();
  await control(page, 'F_Fretes_CTRC', 'B_ImprimeTorvessa').locator('button').click();
  await page.locator('[data-dialog="message"]').waitFor();

  await page.reload();
  await page.locator('[data-dialog="message"]').waitFor();

  const second = await browser.context.newPage();
  await second.goto(new URL(host.url).origin + '/'); // the cookie stands for the token
  await second.locator('[data-dialog="message"]').waitFor();
  await second.locator('[data-dialog="message"] [data-button="OK"]').click();
  await page.locator('[data-dialog="message"]').waitFor({ state: 'detached' });
  await second.close();

  await control(page, 'F_Fretes_CTRC', 'B_Sair').locator('button').click();
  await activeForm(page, 'F_KarvoHost').waitFor();
  await shot(page, 'back-to-main');
});
