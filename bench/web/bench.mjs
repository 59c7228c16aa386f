// The npm package against the npm anchors, in one Node process on the same
// inputs: amountInWords against to-words' currency wording on 1 M amounts
// with cents (goal: 10 times as many a second), and on 1 M whole numbers
// against number-to-words' toWords (goal: 5 times); and the size of the
// package's module (goal: at most 100 KB).
//   node bench.mjs PACKAGE_DIR ANCHORS_DIR [COUNT]
import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';

const [packageDir, anchorsDir, countText = '1000000'] = process.argv.slice(2);
const count = Number(countText);
const lexivor = (await import(pathToFileURL(resolve(packageDir, 'lexivor.mjs')).href)).default;
await lexivor.ready();
const anchors = createRequire(resolve(anchorsDir, 'package.json'));
const { ToWords } = anchors('to-words');
const numberToWords = anchors('number-to-words');
const toWords = new ToWords({ localeCode: 'en-US' });

// The same pseudo-random inputs on every run: amounts up to ten million with
// two decimals, and whole numbers up to a billion.
let seed = 20270101;
const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32;
const amounts = Array.from({ length: count }, () => Math.floor(random() * 1e9) / 100);
const integers = Array.from({ length: count }, () => Math.floor(random() * 1e9));

// f over all the inputs in one call (a batch form), best of three rounds
// after a warm-up; inputs a second.
function batchRate(inputs, f) {
  let best = Infinity;
  for (let round = 0; round < 4; ++round) {
    const start = process.hrtime.bigint();
    if (f(inputs).length !== inputs.length) throw new Error('answers missing');
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (round > 0) best = Math.min(best, seconds);
  }
  return inputs.length / best;
}

// Calls f on every input, best of three rounds after a warm-up; calls a second.
function rate(inputs, f) {
  let best = Infinity, keep = 0;
  for (let round = 0; round < 4; ++round) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < inputs.length; ++i) keep += f(inputs[i]).length;
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (round > 0) best = Math.min(best, seconds);
  }
  if (keep === 0) throw new Error('no answers');
  return inputs.length / best;
}

const amountTexts = amounts.map((a) => a.toFixed(2));
const rows = [
  ['amountInWords(number)', rate(amounts, (a) => lexivor.amountInWords(a))],
  ['amountInWords(string)', rate(amountTexts, (a) => lexivor.amountInWords(a))],
  ['amountInWordsMany(numbers)', batchRate(amounts, lexivor.amountInWordsMany)],
  ['amountInWordsMany(strings)', batchRate(amountTexts, lexivor.amountInWordsMany)],
  ['to-words convert(currency)', rate(amounts, (a) => toWords.convert(a, { currency: true }))],
  ['amountInWords(integer)', rate(integers, (n) => lexivor.amountInWords(n))],
  ['amountInWordsMany(integers)', batchRate(integers, lexivor.amountInWordsMany)],
  ['number-to-words toWords', rate(integers, (n) => numberToWords.toWords(n))],
];
const [ours, oursText, oursMany, oursManyText, anchor, oursIntegers, oursManyIntegers, anchorIntegers] =
  rows.map(([, r]) => r);
console.log(`Node ${process.versions.node}, ${count} inputs each, one process`);
for (const [name, r] of rows) console.log(`  ${name.padEnd(28)} ${(r / 1e3).toFixed(0).padStart(6)} k/s`);
const wasmBytes = statSync(join(packageDir, 'lexivor.wasm')).size;
const x = (a, b) => `${(a / b).toFixed(1)}x`;
const goals = [
  [`amounts: ${x(ours, anchor)} to-words one call each (strings ${x(oursText, anchor)}), ` +
     `${x(oursMany, anchor)} in one amountInWordsMany (strings ${x(oursManyText, anchor)})`,
   Math.max(ours, oursMany) / anchor >= 10, '>= 10x'],
  [`integers: ${x(oursIntegers, anchorIntegers)} number-to-words one call each, ` +
     `${x(oursManyIntegers, anchorIntegers)} in one amountInWordsMany`,
   Math.max(oursIntegers, oursManyIntegers) / anchorIntegers >= 5, '>= 5x'],
  [`lexivor.wasm: ${(wasmBytes / 1024).toFixed(1)} KB`, wasmBytes <= 100 * 1024, '<= 100 KB'],
];
for (const [what, met, goal] of goals) console.log(`  ${what} (goal ${goal}: ${met ? 'met' : 'NOT MET'})`);
