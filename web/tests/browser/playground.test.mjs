// The playground page in headless Chromium: served from the build by its own
// loopback server, typed into like a person would, its answers read back and
// compared with the C library's (native_json.cpp), and a screenshot kept in the
// build (web/playground.png).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

import { native, text1252 as text } from '../helpers.mjs';

const root = process.env.LXV_WEB_ROOT;
const puppeteer = createRequire(join(process.env.LXV_BROWSER_DEPS, 'package.json'))('puppeteer-core');
const { serve } = await import(pathToFileURL(join(root, 'playground', 'serve.mjs')).href);
const hex = (n) => '0x' + n.toString(16).toUpperCase().padStart(8, '0');

let server, url, browser, page, profile;
const errors = [];

before(async () => {
  ({ server, url } = await serve(root));
  profile = mkdtempSync(join(tmpdir(), 'lexivor-chromium-'));
  const root_user = process.getuid?.() === 0;
  browser = await puppeteer.launch({
    executablePath: process.env.LXV_CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [...(root_user ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run'],
  });
  page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 1200, height: 900 });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Replaces what a field holds by typing, key by key.
async function type(id, value) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(`#${id}`, value);
}
const read = (id) => page.$eval(`#${id}`, (e) => e.textContent);

test('the amount field words what is typed, and writes the cheque, as the C library does', async () => {
  await type('style', 'USD only');
  for (const [amount, words, cheque] of native.playground_amount) {
    await type('amount', text(amount));
    assert.equal(await read('out-words'), text(words), amount);
    // A cheque the library refuses shows its message instead.
    const shown = (await read('out-cheque')) || (await read('error-cheque')).replace(/^RangeError: cheque: /, '');
    assert.equal(shown, text(cheque), amount);
  }
  await type('style', 'EUR fraction upper');
  await type('amount', '2.50');
  assert.equal(await read('out-cheque'), 'TWO AND 50/100 EUROS');
});

test('the number field gives the ordinal suffix and the Roman numeral', async () => {
  for (const [n, suffix, numeral] of native.playground_number) {
    await type('number', String(n));
    assert.equal(await read('out-ordinal'), suffix, `${n}`);
    assert.equal(await read('out-roman'), numeral, `${n}`);
  }
  await type('number', '1.5');
  assert.match(await read('error-number'), /RangeError/);
  assert.equal(await read('out-roman'), '');
});

test('the path field splits and queries as the C library does', async () => {
  const ids = ['out-drive', 'out-dir', 'out-file', 'out-ext', 'out-q-ext', 'out-q-drive', 'out-q-dir', 'out-q-file', 'out-q-fullname'];
  for (const [path, ...answers] of native.playground_path) {
    await type('path', text(path));
    for (const [i, id] of ids.entries()) assert.equal(await read(id), text(answers[i]), `${path}: ${id}`);
  }
});

test('the text field answers every text function as the C library does', async () => {
  await type('delimiters', ' ,');
  await type('key', '3');
  await type('token-number', '1');
  for (const [t, words, breaks, reversed, name, encrypted, count, first, color] of native.playground_text) {
    await type('text', text(t));
    const got = {};
    for (const id of ['count-words', 'count-breaks', 'reverse', 'name', 'encrypt', 'token-count', 'token', 'color'])
      got[id] = await read(`out-${id}`);
    assert.deepEqual(got, {
      'count-words': String(words), 'count-breaks': String(breaks), reverse: text(reversed),
      name: text(name), encrypt: text(encrypted), 'token-count': String(count), token: text(first),
      color: hex(color),
    }, t);
  }
  await type('text', 'caf\u00e9 \u4e2d');
  assert.match(await read('error-text'), /^RangeError: .*U\+4E2D \(\u4e2d\) at index 5 is not in the Windows character set/);
});

test('the page keeps a screenshot and shows no script error', async () => {
  await type('amount', '1234.56');
  await type('number', '1994');
  await type('path', 'C:\\DIR\\NAME.EXT');
  await type('text', 'BrightRed');
  await page.screenshot({ path: join(root, 'playground.png'), fullPage: true });
  assert.deepEqual(errors, []);
});
