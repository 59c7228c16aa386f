// Serves the build's web folder (the package and this playground) on the
// loopback interface, as the playground needs (a page cannot fetch its
// module from a file: URL). Run it to try the page:
//   node serve.mjs [PORT]      (0, the default, takes any free port)
// or import serve() from it, as the playground test does.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { spawn } from 'node:child_process';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.cjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.ts': 'text/plain; charset=utf-8',
};

// Serves root on 127.0.0.1:port; resolves to { server, url } of the playground.
export function serve(root, port = 0) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/playground/index.html`;
      resolve({ server, url });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = normalize(join(fileURLToPath(new URL('.', import.meta.url)), '..'));
  const { url } = await serve(root, Number(process.argv[2] ?? 0));
  console.log(`The playground: ${url} (Ctrl-C stops it)`);
  if (process.env.DISPLAY || process.env.WAYLAND_DISPLAY)
    spawn('xdg-open', [url], { stdio: 'ignore', detached: true }).on('error', () => {}).unref();
}
