// The body of lexivor.mjs and lexivor.cjs: the library's functions over its
// WebAssembly module. Every answer is the module's own; this file only
// carries texts and numbers across.
//
// Texts: a string is converted to code page 1252 (the Windows character set)
// and the answer back; a character the code page cannot hold, or an answer
// with one of the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D), is a RangeError that names it. A Uint8Array goes in as it is and
// its answer comes back as a new Uint8Array.

'use strict';

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
// Every other byte is the character of its own number.
const HIGH_CHARACTERS = [
  0x20ac, 0, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039,
  0x0152, 0, 0x017d, 0, 0, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc,
  0x2122, 0x0161, 0x203a, 0x0153, 0, 0x017e, 0x0178,
];
const WINDOWS = 'the Windows character set (code page 1252)';
const BYTE_OF = new Map(HIGH_CHARACTERS.map((c, i) => [c, 0x80 + i]).filter(([c]) => c !== 0));
const TO_CHARACTER = Array.from({ length: 256 }, (_, b) =>
  b >= 0x80 && b < 0xa0 ? HIGH_CHARACTERS[b - 0x80] : b,
);
const HIGH_HALF = /[\x80-\x9f]/;
const HIGH_HALF_ALL = /[\x80-\x9f]/g;

const encoder = new TextEncoder();
// A decoder of the bytes 0x00 to 0x7F and 0xA0 to 0xFF, which are their own
// characters; the bytes 0x80 to 0x9F are put right after it from the table,
// for some platforms' decoders give them as U+0080 to U+009F.
const decoder = (() => {
  try {
    return new TextDecoder('latin1');
  } catch {
    return null;
  }
})();

/** The presence bits of splitPath's flags. */
const PathFlags = Object.freeze({
  WILDCARDS: 0x01,
  EXTENSION: 0x02,
  FILENAME: 0x04,
  DIRECTORY: 0x08,
  DRIVE: 0x10,
});

let wasm = null; // the module's exports once ready() is done
let loading = null;
let heap = null; // a view of the module's memory, renewed when it grows
let nodeHeap = null; // the same as a Node Buffer, which decodes latin1 fastest
const latin1Slice =
  typeof Buffer === 'function'
    ? (Buffer.prototype.latin1Slice ??
      function (start, end) {
        return this.toString('latin1', start, end);
      })
    : null;
let doubles = null; // the same as doubles
let words = null; // the same as 32-bit numbers
let answer = 0, answerSize = 0; // the answer buffer
let spans = 0, maxTokens = 0; // lxv_tokens' spans
let parts = 0; // a struct lxv_path_parts
let number = 0; // a double
let where = 0; // a size_t that a function answers through
let numbers = null; // the range of the number arguments
const areas = [
  { at: 0, size: 0 },
  { at: 0, size: 0 },
]; // the texts of a call: the first and the second argument

// The views of the module's memory; a growth of the memory detaches the old
// ones, which then have no bytes.
function memory() {
  if (heap === null || heap.length === 0) {
    const buffer = wasm.memory.buffer;
    heap = new Uint8Array(buffer);
    doubles = new Float64Array(buffer);
    words = new Uint32Array(buffer);
    nodeHeap = latin1Slice !== null ? Buffer.from(buffer) : null;
  }
  return heap;
}

function allocate(size) {
  const at = wasm.malloc(size);
  if (at === 0) throw new RangeError(`lexivor: out of memory for ${size} bytes`);
  return at;
}

// Room for a text of n bytes and a NUL in area k.
function room(k, n) {
  const area = areas[k];
  if (area.size < n + 1) {
    const size = Math.max(n + 1, area.size * 2, 256);
    if (area.at !== 0) wasm.free(area.at);
    area.at = 0;
    area.size = 0;
    area.at = allocate(size);
    area.size = size;
  }
  return area.at;
}

function started(fn) {
  if (wasm === null) throw new Error(`lexivor.${fn}: call (and await) lexivor.ready() first`);
}

function describe(value) {
  if (value === null || value === undefined) return String(value);
  if (Array.isArray(value)) return 'an array';
  let kind = typeof value;
  if (kind === 'object') {
    const name = value.constructor?.name;
    kind = name && name !== 'Object' ? name : 'object';
  }
  return `${/^[aeio]/i.test(kind) ? 'an' : 'a'} ${kind}`;
}

function characterText(c) {
  const hex = c.toString(16).toUpperCase().padStart(4, '0');
  const shown = c >= 0xa0 && !(c >= 0xd800 && c < 0xe000) ? ` (${String.fromCodePoint(c)})` : '';
  return `U+${hex}${shown}`;
}

// Writes text (a string or Uint8Array) at `at`, where there is room for
// text.length bytes and a NUL, with a NUL after it; returns its length in
// bytes. where names the argument in messages.
function write(at, text, where) {
  const mem = memory();
  if (typeof text === 'string') {
    const n = text.length;
    // Every character of an ASCII text is one byte in UTF-8 too: the whole
    // text is read only when it is all ASCII.
    if (encoder.encodeInto(text, mem.subarray(at, at + n)).read !== n) {
      for (let i = 0; i < n; ++i) {
        const c = text.charCodeAt(i);
        let b = c;
        if (c >= 0x80 && (c < 0xa0 || c > 0xff)) {
          b = BYTE_OF.get(c);
          if (b === undefined)
            throw new RangeError(
              `${where}: ${characterText(text.codePointAt(i))} at index ${i} is not in ${WINDOWS}`,
            );
        }
        mem[at + i] = b;
      }
    }
    mem[at + n] = 0;
    return n;
  }
  mem.set(text, at);
  mem[at + text.length] = 0;
  return text.length;
}

function checkText(text, where) {
  if (typeof text !== 'string' && !(text instanceof Uint8Array))
    throw new TypeError(`${where} must be a string or a Uint8Array, not ${describe(text)}`);
}

// Writes text into area k; returns its length in bytes.
function put(k, text, where) {
  checkText(text, where);
  return write(room(k, text.length), text, where);
}

// The n bytes at `at` as the kind of text that `like` is.
function take(at, n, like, where) {
  const mem = memory();
  if (like instanceof Uint8Array) return mem.slice(at, at + n);
  return decoded(mem, at, n, where);
}

// The n bytes at `at` each as the character of its own number: the bytes
// 0x80 to 0x9F come out as U+0080 to U+009F, or as the code page's
// characters, as the platform's decoder gives them.
function latin1(mem, at, n) {
  if (nodeHeap !== null) return latin1Slice.call(nodeHeap, at, at + n);
  if (decoder !== null) return decoder.decode(mem.subarray(at, at + n));
  let text = '';
  for (let i = at; i < at + n; ++i) text += String.fromCharCode(mem[i]);
  return text;
}

// The n bytes at `at` as a string.
function decoded(mem, at, n, where) {
  const text = latin1(mem, at, n);
  if (!HIGH_HALF.test(text)) return text;
  return text.replace(HIGH_HALF_ALL, (c, index) => {
    const b = mem[at + index];
    const character = TO_CHARACTER[b];
    if (character === 0)
      throw new RangeError(
        `${where}: the answer holds byte 0x${b.toString(16).toUpperCase()} at index ${index}, ` +
          `which is no character of ${WINDOWS}; pass the text as a Uint8Array to have the bytes`,
      );
    return String.fromCharCode(character);
  });
}

function cLength(at) {
  const mem = memory();
  let end = at;
  while (mem[end] !== 0) ++end;
  return end - at;
}

// A C string of the module (ASCII) as a string.
function cString(at) {
  return take(at, cLength(at), '', 'lexivor');
}

// A number argument (a number or a bigint): a whole number in the range every
// face takes, which the module gives (lowest, highest, and their words).
function integer(value, where) {
  if (typeof value !== 'number' && typeof value !== 'bigint')
    throw new TypeError(`${where} must be a whole number, not ${describe(value)}`);
  if (!(value >= numbers.lowest && value <= numbers.highest) || (typeof value === 'number' && !Number.isInteger(value)))
    throw new RangeError(`${where} must be ${numbers.words}, not ${value}`);
  return Number(value);
}

function iterable(items, where) {
  if (typeof items === 'string' || items instanceof Uint8Array || items?.[Symbol.iterator] === undefined)
    throw new TypeError(`${where} must be an array or another iterable of items, not ${describe(items)}`);
  return items;
}

// ---- The amount in words -----------------------------------------------------

function wordAmount(amount, where) {
  let n, like = '';
  if (typeof amount === 'number') {
    n = wasm.lxv_web_amount_value(amount, answer);
  } else {
    like = typeof amount === 'bigint' ? amount.toString() : amount;
    const length = put(0, like, where); // first: it may move area 0
    n = wasm.lxv_web_amount_text(areas[0].at, length, answer);
  }
  const mem = memory();
  if (n >= 0 && typeof like === 'string') return latin1(mem, answer, n);
  return take(answer, n & 0x7fffffff, like, where);
}

/**
 * The amount in words as on a cheque: "One Thousand Two Hundred Thirty-Four
 * and 56/100". A string or Uint8Array is read by the amount rules, a bigint
 * by its digits, a number from its value.
 */
function amountInWords(amount) {
  started('amountInWords');
  return wordAmount(amount, 'amountInWords: amount');
}

/** amountInWords of every item, as an array. */
function amountInWordsMany(amounts) {
  started('amountInWordsMany');
  const out = [];
  let i = 0;
  for (const amount of iterable(amounts, 'amountInWordsMany: amounts'))
    out.push(wordAmount(amount, `amountInWordsMany: item ${i++}`));
  return out;
}

/**
 * The amount in words as on a cheque or an invoice, in a style ("USD",
 * "EUR fraction", "INR only", 'major="Rand" upper', ...), read exactly from
 * the digits of a string or Uint8Array, or of a bigint. An amount that does
 * not read whole, or is out of range, or a style word not known, is a
 * RangeError with the library's message, its status and the offset of what
 * was not read.
 */
function cheque(amount, style = '') {
  started('cheque');
  if (typeof amount === 'number')
    throw new TypeError(
      'cheque: amount must be a string, a Uint8Array or a bigint, whose digits are read ' +
        'exactly, not a number',
    );
  const text = typeof amount === 'bigint' ? amount.toString() : amount;
  const n = put(0, text, 'cheque: amount');
  const s = put(1, style, 'cheque: style');
  const status = wasm.lxv_cheque_words(areas[0].at, n, areas[1].at, s, answer, answerSize, where);
  memory();
  const length = words[where >>> 2];
  if (status !== 0) {
    const error = new RangeError(`cheque: ${cString(answer)}`);
    error.status = status;
    error.offset = length;
    throw error;
  }
  return take(answer, length, text, 'cheque');
}

// ---- Counting ----------------------------------------------------------------

/** The number of words of the text's first line (it ends at a carriage return). */
function countWords(text) {
  started('countWords');
  const n = put(0, text, 'countWords: text');
  return wasm.lxv_count_words(areas[0].at, n) >>> 0;
}

/** The number of spaces and tabs of the text's first line. */
function countBreaks(text) {
  started('countBreaks');
  const n = put(0, text, 'countBreaks: text');
  return wasm.lxv_count_breaks(areas[0].at, n) >>> 0;
}

/** countWords of every item, as an array. */
function countWordsMany(texts) {
  started('countWordsMany');
  const out = [];
  let i = 0;
  for (const text of iterable(texts, 'countWordsMany: texts')) {
    const n = put(0, text, `countWordsMany: item ${i++}`);
    out.push(wasm.lxv_count_words(areas[0].at, n) >>> 0);
  }
  return out;
}

// ---- Paths -------------------------------------------------------------------

/** A DOS-style path split into drive, dir, file and ext, with the PathFlags bits. */
function splitPath(path) {
  started('splitPath');
  const n = put(0, path, 'splitPath: path');
  const flags = wasm.lxv_split_path(areas[0].at, n, parts);
  const part = (which) => {
    const at = wasm.lxv_web_path_part(parts, which);
    return take(at, cLength(at), path, 'splitPath');
  };
  return { drive: part(0), dir: part(1), file: part(2), ext: part(3), flags };
}

function pathQuery(name, query) {
  return function (path) {
    started(name);
    put(0, path, `${name}: path`);
    wasm[query](areas[0].at, answer);
    return take(answer, cLength(answer), path, name);
  };
}

const extFromPath = pathQuery('extFromPath', 'EXTFROMPATH');
const driveFromPath = pathQuery('driveFromPath', 'DRIVEFROMPATH');
const dirFromPath = pathQuery('dirFromPath', 'DIRFROMPATH');
const fileNameOnlyFromPath = pathQuery('fileNameOnlyFromPath', 'FILENAMEONLYFROMPATH');
const fullFileNameFromPath = pathQuery('fullFileNameFromPath', 'FULLFILENAMEFROMPATH');

// ---- Tokens, reversal, name case, the cipher -----------------------------------

function spansOf(name, text, delimiters) {
  const n = put(0, text, `${name}: text`);
  const d = put(1, delimiters, `${name}: delimiters`);
  return { n, count: wasm.lxv_tokens(areas[0].at, n, areas[1].at, d, spans, maxTokens) >>> 0 };
}

/** Every token of the text between the characters of delimiters. */
function tokens(text, delimiters) {
  started('tokens');
  const { count } = spansOf('tokens', text, delimiters);
  const pairs = new Uint32Array(wasm.memory.buffer, spans, 2 * count).slice();
  const out = [];
  for (let k = 0; k < count; ++k)
    out.push(take(areas[0].at + pairs[2 * k], pairs[2 * k + 1], text, 'tokens'));
  return out;
}

/** The number of tokens of the text between the characters of delimiters. */
function tokenCount(text, delimiters) {
  started('tokenCount');
  return spansOf('tokenCount', text, delimiters).count;
}

/** Token number `number` of the text, the number clamped to 1..tokenCount. */
function token(text, delimiters, number) {
  started('token');
  put(0, text, 'token: text');
  put(1, delimiters, 'token: delimiters');
  wasm.GETTOKEN(areas[0].at, areas[1].at, integer(number, 'token: number'), answer);
  return take(answer, cLength(answer), text, 'token');
}

function rewrite(name, run) {
  return function (text, key) {
    started(name);
    const n = put(0, text, `${name}: text`);
    const length = run(areas[0].at, n, key) >>> 0;
    return take(areas[0].at, length, text, name);
  };
}

/** The text reversed. */
const reverse = rewrite('reverse', (at, n) => wasm.lxv_reverse(at, n));
/** The first letter of every word capitalised; "String Too Long" over 240 characters. */
const toName = rewrite('toName', (at, n) => wasm.lxv_to_name(at, n));
/** The text enciphered with key (clamped to 1..64): reversed and shifted. */
const encrypt = rewrite('encrypt', (at, n, key) =>
  wasm.lxv_encrypt(at, n, integer(key, 'encrypt: key')),
);
/** The text deciphered with key: encrypt undone. */
const decrypt = rewrite('decrypt', (at, n, key) =>
  wasm.lxv_decrypt(at, n, integer(key, 'decrypt: key')),
);

// ---- Ordinals, Roman numerals --------------------------------------------------

/** The English ordinal suffix of number: "st", "nd", "rd" or "th". */
function ordinalSuffix(value) {
  started('ordinalSuffix');
  return cString(wasm.lxv_ordinal_suffix(integer(value, 'ordinalSuffix: number')));
}

/** value in Roman numerals; thousands beyond 3999 as repeated "M", "" for 0 and below. */
function roman(value) {
  started('roman');
  const n = wasm.lxv_roman(integer(value, 'roman: value'), answer, answerSize) >>> 0;
  return take(answer, n, '', 'roman');
}

// ---- Colours -------------------------------------------------------------------

/** The colour (0x00BBGGRR) of a colour name, in any case; 0 for none. */
function wordColor(name) {
  started('wordColor');
  put(0, name, 'wordColor: name');
  return wasm.WORDCOLOR(areas[0].at) >>> 0;
}

/** The colour names wordColor knows, in table order. */
function colorNames() {
  started('colorNames');
  const out = [];
  const count = wasm.lxv_color_name_count() >>> 0;
  for (let i = 0; i < count; ++i) out.push(cString(wasm.lxv_color_name(i)));
  return out;
}

/** The colour (0x00BBGGRR) of display element index (0 to 20); 0 for another index. */
function sysColor(index) {
  started('sysColor');
  return wasm.lxv_get_sys_color(integer(index, 'sysColor: index')) >>> 0;
}

/** The library's version, 150 for 1.50. */
function version() {
  started('version');
  return wasm.GETLEXIVORVERSION();
}

// ---- Start -------------------------------------------------------------------

async function instantiate(source) {
  if (source === undefined) source = await defaultWasm();
  if (typeof source === 'string' || source instanceof URL) source = await fetch(source);
  if (typeof Response !== 'undefined' && source instanceof Response) {
    if (!source.ok) throw new Error(`lexivor.ready: ${source.url}: ${source.status} ${source.statusText}`);
    source = await source.arrayBuffer();
  }
  if (source instanceof WebAssembly.Module) return WebAssembly.instantiate(source, {});
  return (await WebAssembly.instantiate(source, {})).instance;
}

/**
 * Loads the module, once; every other function may be called when it is
 * done. options.wasm gives the module another way: its bytes, a compiled
 * WebAssembly.Module, a Response, or a URL to fetch.
 */
function ready(options = {}) {
  if (loading === null) {
    loading = instantiate(options.wasm).then((instance) => {
      const e = instance.exports;
      e._initialize();
      wasm = e;
      memory();
      answerSize = e.lxv_web_answer_size() >>> 0;
      answer = allocate(answerSize);
      maxTokens = e.lxv_web_max_tokens() >>> 0;
      spans = allocate(8 * maxTokens);
      parts = allocate(e.lxv_web_path_size() >>> 0);
      number = allocate(8);
      where = allocate(4);
      numbers = {
        lowest: e.lxv_web_number_lowest(),
        highest: e.lxv_web_number_highest(),
        words: take(answer, e.lxv_web_number_words(answer, answerSize) >>> 0, '', 'lexivor'),
      };
      room(0, 1024);
      room(1, 64);
      return api;
    });
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}

const api = Object.freeze({
  ready,
  version,
  amountInWords,
  amountInWordsMany,
  cheque,
  countWords,
  countBreaks,
  countWordsMany,
  splitPath,
  PathFlags,
  extFromPath,
  driveFromPath,
  dirFromPath,
  fileNameOnlyFromPath,
  fullFileNameFromPath,
  tokens,
  tokenCount,
  token,
  reverse,
  toName,
  encrypt,
  decrypt,
  ordinalSuffix,
  roman,
  wordColor,
  colorNames,
  sysColor,
});
