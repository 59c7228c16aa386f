// An ES module that uses the package as its declarations say; tsc --strict
// must take it (types.test.mjs).
import * as lexivor from 'lexivor';
import lexivorDefault from 'lexivor';

const api = await lexivor.ready();
const words: string = lexivor.amountInWords('1234.56');
const bytes: Uint8Array = lexivor.amountInWords(new Uint8Array([0x35]));
const fromNumber: string = lexivor.amountInWords(12.5);
const cheque: string = lexivor.cheque('5', 'USD');
const parts = lexivor.splitPath('C:\\A.B');
const file: string = parts.file;
const flag: boolean = (parts.flags & lexivor.PathFlags.DRIVE) !== 0;
const many: Array<string | Uint8Array> = lexivor.amountInWordsMany(['1', 2, 3n]);
const n: number = lexivorDefault.countWords('a b') + api.roman(5).length;
const t: Uint8Array[] = lexivor.tokens(new Uint8Array([1]), ',');
console.log(words, bytes, fromNumber, cheque, file, flag, many, n, t);
