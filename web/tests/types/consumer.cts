// A CommonJS module that uses the package as its declarations say.
import lexivor = require('lexivor');
lexivor.ready().then((l) => console.log(l.roman(12), lexivor.version()));
