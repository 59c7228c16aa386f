
// ---- The CommonJS module -------------------------------------------------------

// lexivor.wasm beside this file.
function defaultWasm() {
  return require('node:fs/promises').readFile(require('node:path').join(__dirname, 'lexivor.wasm'));
}

module.exports = api;
