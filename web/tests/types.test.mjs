// The declarations as TypeScript reads them (Debian's tsc, --strict, Node's
// module resolution): a consumer of each module kind type-checks against the
// package installed under node_modules, and wrong uses are refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('types', import.meta.url));
const options = ['--noEmit', '--strict', '--target', 'es2022', '--module', 'nodenext',
  '--moduleResolution', 'nodenext', '--lib', 'es2022,dom'];

function check(files) {
  const folder = mkdtempSync(join(tmpdir(), 'lexivor-types-'));
  try {
    mkdirSync(join(folder, 'node_modules'));
    symlinkSync(process.env.LXV_WEB_PACKAGE, join(folder, 'node_modules', 'lexivor'));
    writeFileSync(join(folder, 'package.json'), '{ "name": "consumer", "private": true, "type": "module" }\n');
    for (const f of files) cpSync(join(here, f), join(folder, f));
    return spawnSync(process.env.LXV_TSC, [...options, ...files], { cwd: folder, encoding: 'utf8' });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('an ES module and a CommonJS module type-check against the declarations', () => {
  const r = check(['consumer.mts', 'consumer.cts']);
  assert.equal(r.status, 0, r.stdout + r.stderr);
});

test('the declarations refuse a wording taken as a number and a numeral of a string', () => {
  const r = check(['wrong.mts']);
  assert.notEqual(r.status, 0);
  assert.match(r.stdout, /wrong\.mts\(5,14\): error TS2322: Type 'string' is not assignable to type 'number'/);
  assert.match(r.stdout, /wrong\.mts\(6,15\): error TS2345: Argument of type 'string' is not assignable to parameter of type 'Integer'/);
});
