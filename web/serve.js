// A static file server for the web build, on the loopback address only: for trying the game
// (scripts/web_serve.sh), for the browser tests and the benchmarks. It serves the precompressed
// copies the build writes beside a file (NAME.br, NAME.gz) by the request's Accept-Encoding, with
// validators per representation, so it behaves as a production server set up for them would.
// Paths never leave the served folder, not even through a link.
'use strict';
const crypto = require('crypto');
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
  '.pack': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// The codings this server has copies for, best first: on equal q-values the smaller one wins.
const CODINGS = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}, {name: 'identity', suffix: ''}];

function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Accept-Encoding as a map of coding -> q (0 to 1); `*` stands for every coding not named. No
// header at all accepts only identity, as does an empty one.
function parseAcceptEncoding(header) {
  const q = new Map();
  for (const part of String(header || '').split(',')) {
    const [token, ...params] = part.trim().split(';');
    const name = token.trim().toLowerCase();
    if (!name) continue;
    let value = 1;
    for (const p of params) {
      const m = /^\s*q\s*=\s*([0-9.]+)\s*$/i.exec(p);
      if (m) value = Math.min(1, Math.max(0, Number(m[1]) || 0));
    }
    q.set(name === 'x-gzip' ? 'gzip' : name, value);
  }
  return q;
}

function qualityOf(accepted, coding) {
  if (accepted.has(coding)) return accepted.get(coding);
  if (accepted.has('*')) return accepted.get('*');
  // Identity is acceptable unless it is refused by name or by `*;q=0`, but any coding the client
  // names comes first.
  return coding === 'identity' ? 0.001 : 0;
}

// The coding to send among those available: the highest q above 0, ties to the earlier in CODINGS;
// null when none is acceptable.
function chooseCoding(header, available) {
  const accepted = parseAcceptEncoding(header);
  let best = null, bestQ = 0;
  for (const c of CODINGS) {
    if (!available.includes(c.name)) continue;
    const q = qualityOf(accepted, c.name);
    if (q > bestQ) {
      best = c;
      bestQ = q;
    }
  }
  return best;
}

// Strong validators from the bytes, kept while a file's size and time stay the same.
const tags = new Map();
function etagOf(file, st) {
  const known = tags.get(file);
  if (known && known.mtimeMs === st.mtimeMs && known.size === st.size) return known.etag;
  const etag = '"' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64url').slice(0, 27) + '"';
  tags.set(file, {mtimeMs: st.mtimeMs, size: st.size, etag});
  return etag;
}

// If-None-Match compares weakly (RFC 9110 13.1.2); `*` matches any current representation.
function noneMatch(header, etag) {
  const strip = (t) => t.trim().replace(/^W\//, '');
  return header.split(',').some((t) => t.trim() === '*' || strip(t) === etag);
}

function notModified(req, etag, mtime) {
  const inm = req.headers['if-none-match'];
  if (inm !== undefined) return noneMatch(inm, etag);
  const ims = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(ims) && Math.floor(mtime.getTime() / 1000) * 1000 <= ims;
}

// The file a request's path names inside `base`, or an HTTP status when there is none to serve.
function resolve(base, url) {
  let rel;
  try {
    // The URL parser folds "." and ".." segments, written plainly or as %2e; what is left is decoded.
    rel = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch (e) {
    return {status: 400};
  }
  if (rel.includes('\0')) return {status: 400};
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(base, '.' + rel);
  if (!inside(base, file)) return {status: 403};
  return {file};
}

function inside(base, file) {
  return file === base || file.startsWith(base + path.sep);
}

// The real place of a file, for the check that a link does not lead out of the site; null when it
// does not exist.
function realInside(base, file) {
  try {
    const real = fs.realpathSync(file);
    return inside(base, real) ? real : false;
  } catch (e) {
    return null;
  }
}

// The copies of `file` to choose from: each with its stat. A compressed copy older than the file
// is stale (the file was changed after the build) and left out.
function representations(base, file, st) {
  const out = [{coding: 'identity', file, st}];
  for (const c of CODINGS) {
    if (!c.suffix) continue;
    const copy = file + c.suffix;
    const real = realInside(base, copy);
    if (!real) continue;
    let cst;
    try {
      cst = fs.statSync(real);
    } catch (e) {
      continue;
    }
    if (cst.isFile() && cst.mtimeMs >= st.mtimeMs) out.push({coding: c.name, file: real, st: cst});
  }
  return out;
}

function handle(base, req, res, options) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {'Allow': 'GET, HEAD', 'Content-Type': 'text/plain'}).end('method not allowed');
    return;
  }
  const where = resolve(base, req.url);
  if (where.status) {
    res.writeHead(where.status, {'Content-Type': 'text/plain'}).end(http.STATUS_CODES[where.status]);
    return;
  }
  const real = realInside(base, where.file);
  if (real === false) {
    res.writeHead(403, {'Content-Type': 'text/plain'}).end('forbidden');
    return;
  }
  let st = null;
  try {
    st = real && fs.statSync(real);
  } catch (e) {
    st = null;
  }
  if (!st || !st.isFile()) {
    res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    return;
  }
  const reps = representations(base, real, st).filter((r) => !options.codings || options.codings.includes(r.coding));
  const chosen = chooseCoding(req.headers['accept-encoding'], reps.map((r) => r.coding));
  const headers = {'Vary': 'Accept-Encoding', 'Cache-Control': 'no-cache'};
  if (!chosen) {
    res.writeHead(406, {...headers, 'Content-Type': 'text/plain'}).end('no acceptable content coding');
    return;
  }
  const rep = reps.find((r) => r.coding === chosen.name);
  let etag;
  try {
    etag = etagOf(rep.file, rep.st);
  } catch (e) {
    res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    return;
  }
  headers['ETag'] = etag;
  headers['Last-Modified'] = rep.st.mtime.toUTCString();
  if (notModified(req, etag, rep.st.mtime)) {
    res.writeHead(304, headers).end();
    return;
  }
  headers['Content-Type'] = contentType(real);
  headers['Content-Length'] = rep.st.size;
  headers['X-Content-Type-Options'] = 'nosniff';
  if (rep.coding !== 'identity') headers['Content-Encoding'] = rep.coding;
  res.coding = rep.coding;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') {
    res.end();
    return;
  }
  const stream = fs.createReadStream(rep.file);
  stream.on('error', () => res.destroy());
  stream.pipe(res);
}

// Starts serving `root` on 127.0.0.1:`port` (0: any free port); resolves to the server. With
// `offline` set to an object, a request while `offline.on` is true fails as a lost network would.
// `options.codings` limits the copies offered (['gzip', 'identity'], say); `options.onResponse`
// hears of every response sent: {url, status, coding, bytes (headers included), at (ms)}.
function serve(root, port, offline, options = {}) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    if (offline && offline.on) {
      req.socket.destroy();
      return;
    }
    if (options.onResponse) {
      const socket = req.socket, before = socket.bytesWritten;
      res.on('finish', () => options.onResponse({url: req.url, status: res.statusCode, coding: res.coding || 'identity',
                                                 bytes: socket.bytesWritten - before, at: performance.now()}));
    }
    handle(base, req, res, options);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve, chooseCoding, contentType};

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
