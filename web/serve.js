// A static file server for the web build, on the loopback address only: for trying the game
// (scripts/web_serve.sh) and for the browser tests. Paths never leave the served folder.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving `root` on 127.0.0.1:`port` (0: any free port); resolves to the server. With
// `offline` set to an object, a request while `offline.on` is true fails as a lost network would.
function serve(root, port, offline) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    if (offline && offline.on) {
      req.socket.destroy();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.js FOLDER [PORT]');
    process.exit(64);
  }
  serve(root, port).then((s) => console.log(`serving ${root} on http://127.0.0.1:${s.address().port}/ (Ctrl+C stops)`),
                         (e) => { console.error(`cannot serve on port ${port}: ${e.message}`); process.exit(1); });
}
