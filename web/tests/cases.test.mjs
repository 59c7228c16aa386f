// The shared case tables of the C tests, run through the package: every text
// as bytes (a Uint8Array in, its bytes out) and, where it is text in code page
// 1252, as a string.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lexivor, cases, native, bytes, text1252, shown } from './helpers.mjs';

// Runs f on a case text both ways and checks the answer: expected is the
// answer's bytes (as a case string), or a number for a counting function.
function both(name, texts, expected, f) {
  const answer = f(...texts.map(bytes));
  if (typeof expected === 'number') assert.equal(answer, expected, `${name}(${texts.map(shown)})`);
  else assert.deepEqual(answer, bytes(expected), `${name}(${texts.map(shown)}) as bytes`);
  const strings = texts.map(text1252);
  if (strings.includes(null)) return;
  const want = typeof expected === 'number' ? expected : text1252(expected);
  if (want === null) {
    assert.throws(() => f(...strings), RangeError, `${name}(${texts.map(shown)}) as a string`);
    return;
  }
  assert.equal(f(...strings), want, `${name}(${texts.map(shown)}) as a string`);
}

test('amounts in words', () => {
  for (const table of ['amount', 'amount_reading', 'amount_decision', 'amount_long'])
    for (const [amount, words] of cases[table])
      both('amountInWords', [amount], words, lexivor.amountInWords);
});

test('the batch wording answers as the single one, item for item', () => {
  const amounts = cases.amount.map(([a]) => a);
  assert.deepEqual(lexivor.amountInWordsMany(amounts), cases.amount.map(([, w]) => w));
  const mixed = ['1234.56', 1234.56, 1234n, bytes('5')];
  assert.deepEqual(lexivor.amountInWordsMany(mixed), mixed.map((a) => lexivor.amountInWords(a)));
});

test('numbers are worded from their value and bigints from their digits', () => {
  const table = [
    [1234.56, 'One Thousand Two Hundred Thirty-Four and 56/100'],
    [0.125, 'Zero and 13/100'],
    [-0, 'Zero and 00/100'],
    [-0.01, 'Amount Out Of Range'],
    [2e15, 'Amount Out Of Range'],
    [Infinity, 'Amount Out Of Range'],
    [NaN, 'Amount Out Of Range'],
    [999999999999999n, lexivor.amountInWords('999999999999999')],
    [-1n, 'Amount Out Of Range'],
    [10n ** 30n, 'Amount Out Of Range'],
  ];
  for (const [amount, words] of table) assert.equal(lexivor.amountInWords(amount), words, String(amount));
});

test('cheques in styles, and what they refuse with the library\'s message', () => {
  for (const [amount, style, wording] of cases.cheque) {
    both('cheque', [amount], wording, (a) => lexivor.cheque(a, style));
    assert.equal(lexivor.cheque(bytes(amount), bytes(style)).length, bytes(wording).length);
  }
  for (const [i, [amount, style, status, offset]] of cases.cheque_refusal.entries())
    for (const a of [amount, bytes(amount)])
      assert.throws(() => lexivor.cheque(a, style), (e) =>
        e instanceof RangeError && e.status === status && e.offset === offset &&
        e.message === `cheque: ${native.cheque_message[i][0]}`, `${shown(amount)} in ${shown(style)}`);
  assert.equal(lexivor.cheque(1234n, 'USD'), lexivor.cheque('1234', 'USD'));
  assert.equal(lexivor.cheque('1234.56'), lexivor.amountInWords('1234.56'));
});

test('ordinal suffixes and Roman numerals', () => {
  for (const [n, suffix] of cases.ordinal) assert.equal(lexivor.ordinalSuffix(n), suffix, `${n}`);
  for (const [n, numeral] of cases.roman) assert.equal(lexivor.roman(n), numeral, `${n}`);
});

test('word and break counts', () => {
  for (const [text, words, breaks] of cases.count) {
    both('countWords', [text], words, lexivor.countWords);
    both('countBreaks', [text], breaks, lexivor.countBreaks);
  }
  assert.deepEqual(lexivor.countWordsMany(cases.count.map(([t]) => bytes(t))), cases.count.map(([, w]) => w));
});

test('tokens', () => {
  for (const [text, delimiters, count] of cases.token_count)
    both('tokenCount', [text, delimiters], count, lexivor.tokenCount);
  for (const [text, delimiters, n, token] of cases.token)
    both('token', [text, delimiters], token, (t, d) => lexivor.token(t, d, n));
  // tokens() lists what token() answers for 1..tokenCount.
  for (const [text, delimiters] of cases.token_count) {
    const t = bytes(text), d = bytes(delimiters);
    const each = Array.from({ length: lexivor.tokenCount(t, d) }, (_, k) => lexivor.token(t, d, k + 1));
    assert.deepEqual(lexivor.tokens(t, d), each, shown(text));
  }
  for (const [fill, length, refused] of cases.token_limit) {
    const text = fill.repeat(length);
    assert.equal(lexivor.tokenCount(text, ','), refused ? 0 : 1, `${length} characters`);
    assert.equal(lexivor.tokens(text, ',').length, refused ? 0 : 1);
  }
});

test('reversal, name case and the cipher', () => {
  for (const [text, result] of cases.reverse) both('reverse', [text], result, lexivor.reverse);
  for (const [text, result] of cases.name) both('toName', [text], result, lexivor.toName);
  for (const [text, key, encrypted, decrypted] of cases.cipher) {
    both('encrypt', [text], encrypted, (t) => lexivor.encrypt(t, key));
    both('decrypt', [text], decrypted, (t) => lexivor.decrypt(t, key));
  }
  for (const [fill, length, refused] of cases.in_place_limit) {
    const text = fill.repeat(length);
    assert.equal(lexivor.toName(text), refused ? 'String Too Long' : 'X' + text.slice(1));
    assert.equal(lexivor.encrypt(text, 1) === 'String Too Long', Boolean(refused));
  }
});

test('paths', () => {
  for (const [path, drive, dir, file, ext, flags] of cases.split) {
    const parts = lexivor.splitPath(bytes(path));
    assert.deepEqual(parts, { drive: bytes(drive), dir: bytes(dir), file: bytes(file), ext: bytes(ext), flags }, shown(path));
  }
  const queries = ['extFromPath', 'driveFromPath', 'dirFromPath', 'fileNameOnlyFromPath', 'fullFileNameFromPath'];
  for (const [path, ...answers] of cases.query)
    queries.forEach((q, i) => both(q, [path], answers[i], lexivor[q]));
});

test('colour names', () => {
  // A display element's colour is the native library's default for it.
  const sys = new Map(native.sys_color);
  for (const [name, value, element] of cases.color)
    both('wordColor', [name], element < 0 ? value : sys.get(element), lexivor.wordColor);
  for (const [element, value] of native.sys_color) assert.equal(lexivor.sysColor(element), value);
  const names = lexivor.colorNames();
  assert.equal(names.length, 36);
  for (const name of names) assert.ok(cases.color.some(([n]) => n === name), name);
});
