// The package as npm ships it: the packed tarball installed into a fresh
// folder with no network, the README's example run from there, both entry
// points, the declarations and the module's imports and exports.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { lexivor, packageDir } from './helpers.mjs';

const tarball = process.env.LXV_WEB_TARBALL;
const readme = readFileSync(join(process.env.LXV_SOURCE_DIR, 'README.md'), 'utf8');

// The first ```js block of the README's JavaScript section and the ```text
// block after it, which shows what the example prints.
function readmeExample() {
  const section = readme.split(/^## /m).find((s) => s.startsWith('Use it from JavaScript'));
  assert.ok(section, 'README.md has a section "Use it from JavaScript"');
  const match = section.match(/```js\n([\s\S]*?)```\n```text\n([\s\S]*?)```/);
  assert.ok(match, 'the section has a ```js example followed by its ```text output');
  return { code: match[1], output: match[2] };
}

function withFolder(f) {
  const folder = mkdtempSync(join(tmpdir(), 'lexivor-npm-'));
  try {
    return f(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('the packed tarball installs offline and runs the README example', () => {
  withFolder((folder) => {
    const env = {
      ...process.env,
      npm_config_cache: join(folder, 'npm-cache'),
      npm_config_update_notifier: 'false',
      npm_config_fund: 'false',
      npm_config_audit: 'false',
      // Any registry request would fail at once: nothing is fetched.
      npm_config_registry: 'http://127.0.0.1:9/',
    };
    const app = join(folder, 'app');
    execFileSync('mkdir', [app]);
    writeFileSync(join(app, 'package.json'), '{ "name": "app", "private": true }\n');
    execFileSync('npm', ['install', '--offline', '--ignore-scripts', tarball], { cwd: app, env, stdio: 'pipe' });
    const { code, output } = readmeExample();
    writeFileSync(join(app, 'example.mjs'), code);
    assert.equal(execFileSync(process.execPath, ['example.mjs'], { cwd: app, encoding: 'utf8' }), output);
    // CommonJS, from the same install.
    const cjs = "require('lexivor').ready().then((l) => console.log(l.amountInWords('5.999'), l.roman(12)));";
    writeFileSync(join(app, 'example.cjs'), cjs);
    assert.equal(execFileSync(process.execPath, ['example.cjs'], { cwd: app, encoding: 'utf8' }), 'Six and 00/100 XII\n');
  });
});

test('the tarball holds the package files and nothing else', () => {
  const listed = execFileSync('tar', ['tzf', tarball], { encoding: 'utf8' }).trim().split('\n').sort();
  const files = ['LICENSE', 'README.md', 'lexivor.cjs', 'lexivor.d.cts', 'lexivor.d.mts', 'lexivor.mjs', 'lexivor.wasm', 'package.json'];
  assert.deepEqual(listed, files.map((f) => `package/${f}`));
  const manifest = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));
  assert.equal(manifest.name, 'lexivor');
  assert.equal(manifest.version, `${Math.floor(lexivor.version() / 100)}.${lexivor.version() % 100}.0`);
});

test('both entry points give the same functions, each declared', () => {
  const esm = Object.keys(lexivor).sort();
  const cjs = createRequire(import.meta.url)(join(packageDir, 'lexivor.cjs'));
  assert.deepEqual(Object.keys(cjs).sort(), esm);
  const esmDeclarations = readFileSync(join(packageDir, 'lexivor.d.mts'), 'utf8');
  const cjsDeclarations = readFileSync(join(packageDir, 'lexivor.d.cts'), 'utf8');
  for (const name of esm.filter((n) => n !== 'default')) {
    assert.match(esmDeclarations, new RegExp(`^export declare (function|const) ${name}\\b`, 'm'), name);
    assert.match(cjsDeclarations, new RegExp(`^export (function|const) ${name}\\b`, 'm'), name);
  }
});

test('the module imports nothing and exports what the package calls', () => {
  const module = new WebAssembly.Module(readFileSync(join(packageDir, 'lexivor.wasm')));
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  const exported = new Set(WebAssembly.Module.exports(module).map((e) => e.name));
  const source = readFileSync(join(packageDir, 'lexivor.mjs'), 'utf8');
  const called = new Set([...source.matchAll(/\bwasm\.(\w+)\(|wasm\[query\]|'([A-Z]+FROMPATH)'/g)].map((m) => m[1] ?? m[2]).filter(Boolean));
  for (const name of called) assert.ok(exported.has(name), `the module exports ${name}`);
});
