// What the Node tests of the package share: the built package, loaded once,
// and the case tables and native answers the native build wrote
// (tests/cases_json.cpp, native_json.cpp), whose texts are strings of one
// character per byte.
import { readFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const packageDir = process.env.LXV_WEB_PACKAGE;
export const lexivor = (await import(pathToFileURL(join(packageDir, 'lexivor.mjs')).href)).default;
await lexivor.ready();

export const cases = JSON.parse(readFileSync(process.env.LXV_WEB_CASES, 'utf8'));
// The native library's answers to what the tables do not hold (native_json.cpp).
export const native = JSON.parse(readFileSync(process.env.LXV_WEB_NATIVE, 'utf8'));

// A case text as the bytes it stands for.
export const bytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));

// The character of every byte of code page 1252 as glibc's iconv converts
// it (the converter of the command-line tool and the SQLite extension),
// null for the bytes it has no character for. The reference of the tests,
// independent of the package's own table.
export const windows1252 = Array.from({ length: 256 }, (_, b) => {
  const r = spawnSync('iconv', ['-f', 'CP1252', '-t', 'UTF-8'], { input: Buffer.from([b]) });
  return r.status === 0 ? r.stdout.toString('utf8') : null;
});

// A case text as the string it reads as in code page 1252, or null when it
// holds a byte that is no character there.
export function text1252(s) {
  const characters = Array.from(s, (c) => windows1252[c.charCodeAt(0)]);
  return characters.includes(null) ? null : characters.join('');
}

// Shows a case text with its bytes escaped, for a failure message.
export const shown = (s) =>
  s.length <= 80 ? JSON.stringify(s) : `${JSON.stringify(s.slice(0, 80))}... (${s.length} characters)`;
