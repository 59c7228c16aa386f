
// ---- The ES module -----------------------------------------------------------

// lexivor.wasm beside this file: read from the file system under Node, fetched
// in a browser. The file system module is named through a variable, so that
// a bundler for the browser leaves it alone.
const FILE_SYSTEM = 'node:fs/promises';
async function defaultWasm() {
  const url = new URL('./lexivor.wasm', import.meta.url);
  if (url.protocol === 'file:') {
    const { readFile } = await import(FILE_SYSTEM);
    return readFile(url);
  }
  return fetch(url);
}

export default api;
// Each function of api by its name.
@LXV_NAMED_EXPORTS@
