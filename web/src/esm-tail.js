
// ---- The ES module -----------------------------------------------------------

// lexivor.wasm beside this file: read from the file system under Node, fetched
// in a browser.
async function defaultWasm() {
  const url = new URL('./lexivor.wasm', import.meta.url);
  if (url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  return fetch(url);
}

export default api;
// Each function of api by its name.
@LXV_NAMED_EXPORTS@
