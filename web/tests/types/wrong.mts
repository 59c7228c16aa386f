// What the declarations must refuse: a wording is no number, a numeral's
// value no string.
import * as lexivor from 'lexivor';

export const count: number = lexivor.amountInWords('1');
lexivor.roman('5');
