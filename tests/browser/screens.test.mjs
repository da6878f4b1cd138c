// The collection types open from the main screen and close again; the host stays usable across a
// reload during a modal box, two tabs at once and a closed tab.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { activeForm, control, shot, useHostAndBrowser } from './harness.mjs';

const session = useHostAndBrowser({ before, after, assert });

test('the collection types open from the main screen and close', async () => {
  await control(session.page, 'F_KarvoHost', 'B_EspecieCobranca').locator('button').click();
  const especie = session.page.locator('[data-form][data-active="true"][data-class="TF_Especie_Cobranca"]');
  await especie.waitFor();
  assert.match(await especie.locator('[data-caption]').first().textContent(), /Esp[ée]cie/);
  await shot(session.page, 'collection-types');
  await especie.locator('[data-close]').first().click();
  await activeForm(session.page, 'F_KarvoHost').waitFor();
  assert.equal(await session.page.locator('[data-class="TF_Especie_Cobranca"]').count(), 0);
});

test('a reload during a modal box, a second tab and a closed tab leave the host working', async () => {
  await control(session.page, 'F_KarvoHost', 'B_Fretes').locator('button').click();
  await activeForm(session.page, 'F_Fretes_CTRC').waitFor();
  await control(session.page, 'F_Fretes_CTRC', 'B_ImprimeTorvessa').locator('button').click();
  await session.page.locator('[data-dialog="message"]').waitFor();

  await session.page.reload();
  await session.page.locator('[data-dialog="message"]').waitFor();

  const second = await session.browser.context.newPage();
  await second.goto(session.host.url); // a tab of its own opens with the address and its token
  await second.locator('[data-dialog="message"]').waitFor();
  await second.locator('[data-dialog="message"] [data-button="OK"]').click();
  await session.page.locator('[data-dialog="message"]').waitFor({ state: 'detached' });
  await second.close();

  await control(session.page, 'F_Fretes_CTRC', 'B_Sair').locator('button').click();
  await activeForm(session.page, 'F_KarvoHost').waitFor();
  await shot(session.page, 'back-to-main');
});
