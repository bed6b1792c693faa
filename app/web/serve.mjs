// The page's web server for trying the game on this machine: the build folder on the loopback address, served as a
// deployment serves it, each file as its brotli or gzip copy when the browser takes one, so what downloads here is
// what a player downloads.
//   node app/web/serve.mjs DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
  '.png': 'image/png',
};
// Best first, with the suffix of the copy the build writes.
const encodings = [['br', '.br'], ['gzip', '.gz']];

function isFile(name) {
  try {
    return fs.statSync(name).isFile();
  } catch {
    return false;
  }
}

// The request handler for the folder `root`; anything outside it, or missing, is a 404.
export function pageHandler(root) {
  const base = path.resolve(root);
  return (request, response) => {
    let name;
    try {
      name = path.join(base, decodeURIComponent(new URL(request.url, 'http://page').pathname));
    } catch {
      return response.writeHead(400).end();
    }
    if (name.endsWith(path.sep)) name = path.join(name, 'index.html');
    if ((request.method !== 'GET' && request.method !== 'HEAD') || !name.startsWith(base + path.sep) || !isFile(name))
      return response.writeHead(404).end();
    const accepted = (request.headers['accept-encoding'] || '').split(',').map((part) => part.split(';')[0].trim());
    const headers = {
      'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      // The offline worker keeps the game; the browser asks again each time whether a file has changed.
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let file = name;
    for (const [encoding, suffix] of encodings) {
      if (accepted.includes(encoding) && isFile(name + suffix)) {
        file = name + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    // A file asked for again is sent again only when it has changed.
    const stat = fs.statSync(file);
    headers['ETag'] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    if (request.headers['if-none-match'] === headers['ETag']) return response.writeHead(304, headers).end();
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') return response.end();
    fs.createReadStream(file).pipe(response);
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('usage: node serve.mjs DIR [PORT] (DIR holds index.html)');
    process.exit(2);
  }
  http.createServer(pageHandler(dir)).listen(Number(port), '127.0.0.1', () =>
    console.error(`web: serving ${path.resolve(dir)} on http://127.0.0.1:${port}/`));
}
