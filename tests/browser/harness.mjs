// Starts `karvo-host serve` on a fresh demo database and Debian's chromium, headless, on a fresh
// profile; keeps screenshots in the build folder. Tests reach the screens through the page contract
// (platform/web/README.md) only.
import { spawn, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const hostPath = process.env.KARVO_HOST;
export const shotsDir = process.env.KARVO_SHOTS || path.join(os.tmpdir(), 'karvo-browser-shots');

const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The first line the host prints is the address to open.
function firstLine(stream, ms) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the host printed no address in time: ' + text)), ms);
    stream.on('data', (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end >= 0) {
        clearTimeout(timer);
        resolve(text.slice(0, end).trim());
      }
    });
    stream.on('end', () => reject(new Error('the host ended before printing its address')));
  });
}

// Runs karvo-host to its end; its standard output, or an error with what it said.
function runHost(args, env) {
  const r = spawnSync(hostPath, args, { env, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`karvo-host ${args.join(' ')}: ${r.stderr || r.error}`);
  return r.stdout;
}

// `bills`: the demo company's freight bills grown to that many before the host starts; `env`: more
// settings for the host.
export async function startHost({ bills, env: more = {} } = {}) {
  if (!hostPath) throw new Error('KARVO_HOST names no karvo-host program');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'karvo-web-'));
  const db = path.join(dir, 'demo.db');
  const env = { ...process.env, KARVO_ROLE_PASSWORD: randomBytes(12).toString('hex'), ...more };
  if (bills) {
    runHost(['init-db', '--db', db], env);
    runHost(['grow-bills', '--db', db, '--count', String(bills)], env);
  }
  const proc = spawn(hostPath, ['serve', '--db', db], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  proc.stderr.on('data', (chunk) => { errors += chunk; });
  const exited = new Promise((resolve) => proc.on('exit', (code, signal) => resolve({ code, signal })));
  const url = await firstLine(proc.stdout, 60000);
  const port = Number(new URL(url).port);
  return {
    url,
    port,
    dir,
    db,
    pid: proc.pid,
    errors: () => errors,
    // SIGTERM, then the exit status (the host ends with 0 after unloading the plug-in).
    async stop() {
      proc.kill('SIGTERM');
      const result = await exited;
      fs.rmSync(dir, { recursive: true, force: true });
      return result;
    },
  };
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'karvo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    ignoreDefaultArgs: ['--hide-scrollbars'], // screenshots show the scroll bars a person sees
    acceptDownloads: true,
    viewport: { width: 1280, height: 860 },
    locale: 'pt-BR',
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function shot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, name + '.png'), fullPage: true });
}

// Scrolls a grid as its scroll bar does, to show the rows from `row`, and waits for that row.
export async function scrollGrid(page, formName, name, row) {
  const grid = control(page, formName, name);
  await grid.locator('[data-scrollbar]').evaluate((bar, r) => {
    const rowHeight = Number(bar.closest('[data-rows]').dataset.rowHeight);
    bar.scrollTop = r * rowHeight;
  }, row);
  await grid.locator(`tr[data-row="${row}"]`).waitFor();
}

// Saves the PDF a preview offers (its data-action="save-pdf" link) among the screenshots; its path.
export async function savePreviewPdf(page, preview, fileName) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    preview.locator('[data-action="save-pdf"]').click(),
  ]);
  fs.mkdirSync(shotsDir, { recursive: true });
  const pdfPath = path.join(shotsDir, fileName);
  await download.saveAs(pdfPath);
  return pdfPath;
}

// Reads `read()` until `holds` is true of what it gives, and returns that: after each reading that
// does not hold, waits for the page's next screen version (or a short while, for changes the page
// makes by itself), for up to 60 s in all, so a loaded machine waits longer instead of failing.
export async function readUntil(page, read, holds, what = 'the reading') {
  const end = Date.now() + 60000;
  for (;;) {
    const version = await page.locator('#screen').getAttribute('data-version');
    const got = await read();
    if (holds(got)) return got;
    if (Date.now() > end) throw new Error(`${what} never held: ${JSON.stringify(got)}`);
    await page.waitForFunction((v) => document.getElementById('screen')?.dataset.version !== v, version,
      { timeout: 1000 }).catch(() => {});
  }
}

// Waits until the picture `img` (a locator) shows: the page fetches pictures itself, with its token.
export async function pictureShown(img) {
  await img.evaluate((e) => new Promise((resolve) => {
    if (e.getAttribute('src') && e.complete && e.naturalWidth > 0) return resolve();
    e.addEventListener('load', resolve, { once: true });
  }));
}

// Locators of the page contract.
export const form = (page, name) => page.locator(`[data-form="${name}"]`);
export const activeForm = (page, name) => page.locator(`[data-form="${name}"][data-active="true"]`);
export const control = (page, formName, name) => page.locator(`[data-form="${formName}"] [data-name="${name}"]`);

// Registers the hooks of a test file: a host and a browser for all its tests, a first page on the
// host's address; after them, the host must end with 0 on SIGTERM.
export function useHostAndBrowser(hooks, { openPage = true, bills, env } = {}) {
  const session = {};
  hooks.before(async () => {
    session.host = await startHost({ bills, env });
    session.browser = await launchBrowser();
    if (openPage) {
      session.page = await session.browser.context.newPage();
      await session.page.goto(session.host.url);
    }
  });
  hooks.after(async () => {
    await session.browser?.close();
    const end = await session.host?.stop();
    hooks.assert.deepEqual(end, { code: 0, signal: null }, session.host?.errors());
  });
  return session;
}
