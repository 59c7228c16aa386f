// Strings cross to code page 1252 and back by the rule of the other faces:
// glibc's iconv (the command-line tool's and the SQLite extension's
// converter) is the reference for every byte; nothing is substituted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { lexivor, windows1252 } from './helpers.mjs';

test('every byte converts both ways as iconv converts it', () => {
  for (let b = 1; b < 256; ++b) {
    const c = windows1252[b];
    const byte = Uint8Array.of(b);
    if (c !== null) {
      // The string of the character is the byte: it is its own only token's
      // delimiter, and the byte comes back as the character.
      assert.equal(lexivor.tokenCount(c, byte), 0, `U+${c.codePointAt(0).toString(16)} is byte ${b}`);
      assert.equal(lexivor.reverse(c), c);
    } else {
      // A byte the code page leaves undefined has no character: its C1
      // control is refused going in, and the byte is refused coming out.
      const control = String.fromCharCode(b);
      assert.throws(() => lexivor.reverse(control), { name: 'RangeError', message: new RegExp(`U\\+00${b.toString(16).toUpperCase()}`) });
      assert.throws(() => lexivor.encrypt('\u20ac', b - 0x80), {
        name: 'RangeError',
        message: new RegExp(`byte 0x${b.toString(16).toUpperCase()} at index 0, which is no character`),
      });
      assert.deepEqual(lexivor.encrypt(Uint8Array.of(0x80), b - 0x80), byte);
    }
  }
});

test('a character the code page cannot hold is named with its place', () => {
  const table = [
    ['中文', /^reverse: text: U\+4E2D \(中\) at index 0 is not in the Windows character set \(code page 1252\)$/],
    ['café 😀', /U\+1F600 \(😀\) at index 5 /],
    ['a\ud800b', /U\+D800 at index 1 /],
    ['\u0080', /U\+0080 at index 0 /],
    ['Ā', /U\+0100 \(Ā\) at index 0 /],
  ];
  for (const [text, message] of table) assert.throws(() => lexivor.reverse(text), { name: 'RangeError', message });
  assert.throws(() => lexivor.tokens('a', '中'), { name: 'RangeError', message: /^tokens: delimiters: U\+4E2D/ });
  assert.throws(() => lexivor.amountInWordsMany(['1', '2', '5€', '中']), { message: /^amountInWordsMany: item 3: U\+4E2D/ });
});

test('texts of every length take the same road, ASCII or not', () => {
  const long = 'word '.repeat(200000);
  for (const tail of ['', 'é', '€', 'ÿ']) {
    const text = long + tail;
    assert.equal(lexivor.countWords(text), 200000 + (tail ? 1 : 0));
    assert.equal(lexivor.reverse(text), [...text].reverse().join(''));
  }
  // The module's memory grows for a long text and every later call still
  // reads and writes the right place.
  assert.equal(lexivor.countBreaks(' '.repeat(32 << 20)), 32 << 20);
  assert.equal(lexivor.reverse('café'), 'éfac');
});

test('a NUL ends a text, as in the C library', () => {
  assert.equal(lexivor.countWords('a b\0c d'), 2);
  assert.equal(lexivor.reverse('ab\0cd'), 'ba');
  assert.deepEqual(lexivor.reverse(Uint8Array.of(0x61, 0x62, 0, 0x63)), Uint8Array.of(0x62, 0x61));
  assert.equal(lexivor.amountInWords('12\u00003'), 'Twelve and 00/100');
});

test('bytes in give new bytes out, and the input is left as it was', () => {
  const input = Uint8Array.of(0x81, 0x8d, 0x41);
  const out = lexivor.reverse(input);
  assert.deepEqual(out, Uint8Array.of(0x41, 0x8d, 0x81));
  assert.deepEqual(input, Uint8Array.of(0x81, 0x8d, 0x41));
  assert.notEqual(out.buffer, input.buffer);
  const round = lexivor.decrypt(lexivor.encrypt(Uint8Array.of(0x80, 0x9d, 0x20), 7), 7);
  assert.deepEqual(round, Uint8Array.of(0x80, 0x9d, 0x20));
  assert.ok(lexivor.amountInWords(new TextEncoder().encode('7')) instanceof Uint8Array);
});
