// The database error dialog as a user meets it: a delete that waits on a lock another program holds
// fails, and the dialog shows the message in words of the user beside its icon, on its own
// background, and closes with Enter.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, test } from 'node:test';
import { activeForm, control, pictureShown, shot, useHostAndBrowser } from './harness.mjs';

// A short lock wait, so the save gives up quickly.
const session = useHostAndBrowser({ before, after, assert }, { env: { KARVO_LOCK_TIMEOUT: '200' } });
const BROWSE = 'F_Especie_Cobranca';

const page = () => session.page;
const press = (formName, name) => control(page(), formName, name).locator('button').click();

// Another program holding the database's write lock (readers go on) until `release()`.
async function holdWriteLock(db) {
  const holder = spawn('python3', ['-c', [
    'import sqlite3, sys',
    'c = sqlite3.connect(sys.argv[1], isolation_level=None)',
    'c.execute("BEGIN IMMEDIATE")',
    'print("held", flush=True)',
    'sys.stdin.read()',
  ].join('\n'), db], { stdio: ['pipe', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    holder.stdout.once('data', resolve);
    holder.once('exit', (code) => reject(new Error(`the lock holder ended with ${code}`)));
  });
  return {
    release: () => new Promise((resolve) => { holder.once('exit', resolve); holder.stdin.end(); }),
  };
}

async function openBrowse() {
  await control(page(), 'F_KarvoHost', 'B_EspecieCobranca').locator('button').click();
  await activeForm(page(), BROWSE).waitFor();
}

const descriptions = async () =>
  (await control(page(), BROWSE, 'DBGrid1').locator('[data-row] [data-field="DESCRICAO"]').allTextContents())
    .map((t) => t.trim());

test('a delete refused by a lock shows the error dialog laid out, and the row stays', async () => {
  await openBrowse();
  const row = (await descriptions()).indexOf('Carteira Loja');
  assert.ok(row >= 0);
  await control(page(), BROWSE, 'DBGrid1').locator(`[data-row="${row}"] td`).first().click();

  const lock = await holdWriteLock(session.host.db);
  try {
    await page().keyboard.press('Control+Delete');
    const confirm = page().locator('[data-dialog="message"]');
    await confirm.locator('[data-button="Yes"]').click();
    const dialog = activeForm(page(), 'F_Erro');
    await dialog.waitFor();
    // A borderless dialog: no title bar, and a message without a box around it.
    assert.equal(await dialog.locator('.titlebar').count(), 0);
    const memo = control(page(), 'F_Erro', 'Memo1').locator('textarea');
    assert.equal(await memo.evaluate((m) => getComputedStyle(m).borderTopStyle), 'none');
    assert.equal((await memo.inputValue()).trim(),
      'O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.');

    // The background fills the dialog; the icon sits left of the message, the OK button under it.
    const box = async (name) => control(page(), 'F_Erro', name).boundingBox();
    const client = await dialog.locator('.client').boundingBox();
    const [background, icon, text, ok] = [await box('Image1'), await box('Image2'), await box('Memo1'),
      await box('SpeedButton1')];
    assert.deepEqual([background.width, background.height], [client.width, client.height]);
    assert.ok(icon.x + icon.width <= text.x && icon.y === text.y, JSON.stringify({ icon, text }));
    assert.ok(ok.y >= text.y + text.height && ok.x + ok.width <= client.x + client.width, JSON.stringify({ ok, text }));
    for (const name of ['Image1', 'Image2']) {
      const img = control(page(), 'F_Erro', name).locator('img');
      await pictureShown(img);
      assert.ok(await img.evaluate((e) => e.naturalWidth > 0), `${name} shows its picture`);
    }
    await shot(page(), 'error-dialog');

    // Enter closes it; the row is still there.
    await page().keyboard.press('Enter');
    await activeForm(page(), BROWSE).waitFor();
  } finally {
    await lock.release();
  }
  assert.ok((await descriptions()).includes('Carteira Loja'));
});
