// Arguments of the wrong type or out of range are TypeErrors and RangeErrors
// that say what was wrong; numbers that the library clamps are clamped; no
// input traps the module.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { lexivor, packageDir } from './helpers.mjs';

test('wrong types and numbers out of range', () => {
  const table = [
    [() => lexivor.amountInWords(undefined), TypeError, /^amountInWords: amount must be a string or a Uint8Array, not undefined$/],
    [() => lexivor.amountInWords(null), TypeError, /not null$/],
    [() => lexivor.amountInWords({}), TypeError, /not an object$/],
    [() => lexivor.amountInWords([1]), TypeError, /not an array$/],
    [() => lexivor.countWords(5), TypeError, /^countWords: text must be a string or a Uint8Array, not a number$/],
    [() => lexivor.countWords(new Uint16Array(2)), TypeError, /not a Uint16Array$/],
    [() => lexivor.tokens('a', undefined), TypeError, /^tokens: delimiters must be/],
    [() => lexivor.roman('5'), TypeError, /^roman: value must be a whole number, not a string$/],
    [() => lexivor.roman(1.5), RangeError, /^roman: value must be a whole number from -32768 to 32767, not 1.5$/],
    [() => lexivor.roman(NaN), RangeError, /not NaN$/],
    [() => lexivor.roman(32768), RangeError, /^roman: value must be a whole number from -32768 to 32767, not 32768$/],
    [() => lexivor.ordinalSuffix(-32769n), RangeError, /^ordinalSuffix: number must be .*, not -32769$/],
    [() => lexivor.ordinalSuffix(Infinity), RangeError, /not Infinity$/],
    [() => lexivor.encrypt('a', '1'), TypeError, /^encrypt: key must be a whole number, not a string$/],
    [() => lexivor.encrypt('a', 2 ** 40), RangeError, /^encrypt: key must be a whole number from -32768 to 32767, not 1099511627776$/],
    [() => lexivor.decrypt('a', 0.5), RangeError, /^decrypt: key must be a whole number from/],
    [() => lexivor.token('a', ',', null), TypeError, /^token: number must be a whole number, not null$/],
    [() => lexivor.token('a', ',', 10n ** 20n), RangeError, /^token: number must be a whole number from/],
    [() => lexivor.sysColor(1.5), RangeError, /^sysColor: index/],
    [() => lexivor.cheque(1234.56, 'USD'), TypeError, /^cheque: amount must be a string, a Uint8Array or a bigint, whose digits are read exactly, not a number$/],
    [() => lexivor.cheque('5', 7), TypeError, /^cheque: style must be a string or a Uint8Array, not a number$/],
    [() => lexivor.cheque('5', '中'), RangeError, /^cheque: style: U\+4E2D/],
    [() => lexivor.amountInWordsMany('123'), TypeError, /^amountInWordsMany: amounts must be an array or another iterable/],
    [() => lexivor.amountInWordsMany(5), TypeError, /not a number$/],
    [() => lexivor.amountInWordsMany(['1', {}]), TypeError, /^amountInWordsMany: item 1 must be/],
    [() => lexivor.countWordsMany([new Uint8Array(1), 7]), TypeError, /^countWordsMany: item 1 must be/],
  ];
  for (const [call, type, message] of table) assert.throws(call, (e) => e instanceof type && message.test(e.message), call.toString());
});

test('the number arguments take their whole range, as numbers or bigints', () => {
  const table = [
    [() => lexivor.encrypt('a', 32767), lexivor.encrypt('a', 64)],
    [() => lexivor.encrypt('a', -32768), lexivor.encrypt('a', 1)],
    [() => lexivor.decrypt('a', 3n), lexivor.decrypt('a', 3)],
    [() => lexivor.token('a,b,c', ',', 32767), 'c'],
    [() => lexivor.token('a,b,c', ',', -32768n), 'a'],
    [() => lexivor.sysColor(32767), 0],
    [() => lexivor.ordinalSuffix(-32768n), 'th'],
    [() => lexivor.roman(32767n), lexivor.roman(32767)],
  ];
  for (const [call, want] of table) assert.equal(call(), want, call.toString());
});

test('nothing but ready() works before the module is loaded, and a failed load can be retried', async () => {
  const fresh = await import(pathToFileURL(join(packageDir, 'lexivor.mjs')).href + '?fresh');
  assert.throws(() => fresh.countWords('a'), { name: 'Error', message: /^lexivor\.countWords: call \(and await\) lexivor\.ready\(\) first$/ });
  await assert.rejects(fresh.ready({ wasm: Uint8Array.of(0, 1, 2, 3) }), WebAssembly.CompileError);
  const module = new WebAssembly.Module(readFileSync(join(packageDir, 'lexivor.wasm')));
  const api = await fresh.ready({ wasm: module });
  assert.equal(api.countWords('a b'), 2);
  assert.equal(fresh.ready(), fresh.ready());
});

test('random bytes through every function: answers, never a trap', () => {
  let seed = 12345;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) >>> 0) >>> 8) % n;
  const delimiters = Uint8Array.of(0x20, 0x2c, 0x81);
  for (let i = 0; i < 3000; ++i) {
    const text = Uint8Array.from({ length: random(i % 10 === 0 ? 2000 : 90) }, () => random(256));
    const n = random(65536) - 32768;
    lexivor.amountInWords(text);
    try {
      assert.ok(lexivor.cheque(text, i % 2 ? 'USD only' : '').length < 400);
    } catch (e) {
      assert.ok(e instanceof RangeError && e.offset <= Math.max(text.length, 3), e.message);
    }
    lexivor.splitPath(text);
    for (const q of ['extFromPath', 'driveFromPath', 'dirFromPath', 'fileNameOnlyFromPath', 'fullFileNameFromPath'])
      assert.ok(lexivor[q](text).length <= 65);
    assert.equal(lexivor.tokens(text, delimiters).length, lexivor.tokenCount(text, delimiters));
    lexivor.token(text, delimiters, n);
    assert.equal(lexivor.reverse(lexivor.reverse(text)).length, text.indexOf(0) < 0 ? text.length : text.indexOf(0));
    lexivor.toName(text);
    lexivor.encrypt(text, n);
    lexivor.decrypt(text, n);
    lexivor.countWords(text);
    lexivor.countBreaks(text);
    lexivor.wordColor(text);
    lexivor.ordinalSuffix(n);
    assert.ok(lexivor.roman(n).length <= 43);
  }
});
