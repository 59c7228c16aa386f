// Declarations of the lexivor package, written for its ES module
// (lexivor.d.mts); web/assemble.cmake makes those of the CommonJS module
// (lexivor.d.cts) from them. A text is a string (converted to code
// page 1252, the Windows character set) or a Uint8Array of code page 1252
// bytes; the answer is of the same kind. A character the code page cannot
// hold, or an answer byte it has no character for, is a RangeError; an
// argument of the wrong type is a TypeError. Every function but ready()
// throws until the promise of ready() is fulfilled.

export type Text = string | Uint8Array;
type Answer<T extends Text> = T extends string ? string : Uint8Array;
/** A whole number from -32768 to 32767, as a number or a bigint. */
export type Integer = number | bigint;

export interface ReadyOptions {
  /** The module another way than lexivor.wasm beside the entry point. */
  wasm?: BufferSource | WebAssembly.Module | Response | URL | string;
}

export interface SplitPath<T extends Text = string> {
  drive: Answer<T>;
  dir: Answer<T>;
  file: Answer<T>;
  ext: Answer<T>;
  /** The PathFlags bits, which describe the parts before they were cut. */
  flags: number;
}

export declare const PathFlags: Readonly<{
  WILDCARDS: 0x01;
  EXTENSION: 0x02;
  FILENAME: 0x04;
  DIRECTORY: 0x08;
  DRIVE: 0x10;
}>;

/** Loads the module, once; resolves to the package's functions. */
export declare function ready(options?: ReadyOptions): Promise<LexivorApi>;
/** The library's version, 150 for 1.50. */
export declare function version(): number;

/**
 * The amount in words as on a cheque, "One Thousand Two Hundred Thirty-Four
 * and 56/100". A string or Uint8Array is read by the amount rules, a bigint
 * by its digits, a number from its value.
 */
export declare function amountInWords<T extends Text>(amount: T): Answer<T>;
export declare function amountInWords(amount: number | bigint): string;
export declare function amountInWordsMany(amounts: Iterable<Text | number | bigint>): Array<string | Uint8Array>;

/** The error of cheque: the library's message, with its status and offset. */
export interface ChequeError extends RangeError {
  /** The library's status: 8 the amount does not read whole, 1 out of range, 9 a style word. */
  status: number;
  /** The offset of the first byte of the amount not read, or of the style word; 0 for a range. */
  offset: number;
}

/**
 * The amount in words as on a cheque or an invoice, in a style ("USD",
 * "EUR fraction", "INR only", ...), read exactly from the digits of a
 * string, bytes or a bigint; throws a ChequeError (a RangeError) for an
 * amount that does not read whole or is out of range, or a style word not
 * known.
 */
export declare function cheque<T extends Text>(amount: T, style?: Text): Answer<T>;
export declare function cheque(amount: bigint, style?: Text): string;

/** Words of the text's first line (it ends at a carriage return). */
export declare function countWords(text: Text): number;
/** Spaces and tabs of the text's first line. */
export declare function countBreaks(text: Text): number;
export declare function countWordsMany(texts: Iterable<Text>): number[];

export declare function splitPath<T extends Text>(path: T): SplitPath<T>;
/** The extension with its dot, or "Missing Extension". */
export declare function extFromPath<T extends Text>(path: T): Answer<T>;
/** The drive letter and colon, or "Missing Drive". */
export declare function driveFromPath<T extends Text>(path: T): Answer<T>;
/** The directory with its separators, or "Missing Directory". */
export declare function dirFromPath<T extends Text>(path: T): Answer<T>;
/** The file name without its extension, or "Missing FileName". */
export declare function fileNameOnlyFromPath<T extends Text>(path: T): Answer<T>;
/** The file name with its extension, or "Missing FileName". */
export declare function fullFileNameFromPath<T extends Text>(path: T): Answer<T>;

/** Every token of the text between the characters of delimiters. */
export declare function tokens<T extends Text>(text: T, delimiters: Text): Array<Answer<T>>;
export declare function tokenCount(text: Text, delimiters: Text): number;
/** Token number `number`, clamped to 1..tokenCount. */
export declare function token<T extends Text>(text: T, delimiters: Text, number: Integer): Answer<T>;
export declare function reverse<T extends Text>(text: T): Answer<T>;
/** First letters capitalised; "String Too Long" over 240 characters. */
export declare function toName<T extends Text>(text: T): Answer<T>;
/** Enciphered with key (clamped to 1..64); "String Too Long" over 240 characters. */
export declare function encrypt<T extends Text>(text: T, key: Integer): Answer<T>;
/** Deciphered with key: encrypt undone. */
export declare function decrypt<T extends Text>(text: T, key: Integer): Answer<T>;

/** "st", "nd", "rd" or "th". */
export declare function ordinalSuffix(number: Integer): string;
/** Roman numerals, thousands beyond 3999 as repeated "M"; "" for 0 and below. */
export declare function roman(value: Integer): string;

/** The colour 0x00BBGGRR of a colour name, in any case; 0 for none. */
export declare function wordColor(name: Text): number;
export declare function colorNames(): string[];
/** The colour 0x00BBGGRR of display element index (0 to 20); 0 for another. */
export declare function sysColor(index: Integer): number;

// @ES-MODULE: what follows is the ES module's alone.
type LexivorApi = typeof import('./lexivor.mjs');
declare const lexivor: LexivorApi;
export default lexivor;
