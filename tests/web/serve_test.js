// The web build's server (web/serve.js): the compressed copies chosen by Accept-Encoding, the
// validators and 304s, the content types, and no path outside the served folder. Plain HTTP
// requests, written as a client sends them (paths are not tidied on the way).
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {serve} = require('../../web/serve.js');

let dir, site, server, port;
const TEXT = 'every byte of the start page\n'.repeat(40);

function get(p, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: p, method, headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

function decoded(r) {
  const coding = r.headers['content-encoding'] || 'identity';
  if (coding === 'br') return zlib.brotliDecompressSync(r.body).toString();
  if (coding === 'gzip') return zlib.gunzipSync(r.body).toString();
  return r.body.toString();
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'puzzles-serve-'));
  site = path.join(dir, 'site');
  fs.mkdirSync(path.join(site, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'not for the web');
  fs.writeFileSync(path.join(site, 'index.html'), TEXT);
  fs.writeFileSync(path.join(site, 'index.html.br'), zlib.brotliCompressSync(TEXT));
  fs.writeFileSync(path.join(site, 'index.html.gz'), zlib.gzipSync(TEXT));
  fs.writeFileSync(path.join(site, 'only.png'), 'a picture');
  for (const name of ['a.js', 'a.css', 'a.wasm', 'a.pack', 'a.webmanifest', 'a.svg', 'a.ogg', 'a.woff2', 'a.json', 'a.unknown'])
    fs.writeFileSync(path.join(site, 'sub', name), name);
  fs.symlinkSync(path.join(dir, 'secret.txt'), path.join(site, 'link-out.txt'));
  fs.symlinkSync(path.join(site, 'only.png'), path.join(site, 'link-in.png'));
  server = await serve(site, 0);
  port = server.address().port;
});

after(() => {
  if (server) server.close();
  if (dir) fs.rmSync(dir, {recursive: true, force: true});
});

test('the copy sent follows Accept-Encoding: brotli over gzip over none, q-values honoured', async () => {
  const cases = [
    [undefined, 'identity'],
    ['', 'identity'],
    ['gzip, deflate, br', 'br'],
    ['gzip', 'gzip'],
    ['x-gzip', 'gzip'],
    ['BR;Q=0.9, gzip;q=0.8', 'br'],
    ['gzip;q=1, br;q=0.5', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['br;q=0, gzip;q=0', 'identity'],
    ['deflate', 'identity'],
    ['*', 'br'],
    ['*;q=0.5, br;q=0', 'gzip'],
    ['identity;q=0, gzip', 'gzip'],
  ];
  for (const [accept, coding] of cases) {
    const r = await get('/', accept === undefined ? {} : {'Accept-Encoding': accept});
    const what = `Accept-Encoding: ${accept}`;
    assert.equal(r.status, 200, what);
    assert.equal(r.headers['content-encoding'] || 'identity', coding, what);
    assert.equal(Number(r.headers['content-length']), r.body.length, what);
    assert.equal(r.headers['vary'], 'Accept-Encoding', what);
    assert.equal(decoded(r), TEXT, what);
  }
  // A file without copies, when nothing but a coding it does not have is acceptable.
  assert.equal((await get('/only.png', {'Accept-Encoding': 'br, identity;q=0'})).status, 406);
  assert.equal((await get('/only.png', {'Accept-Encoding': 'br, *;q=0'})).status, 406);
  assert.equal((await get('/only.png', {'Accept-Encoding': 'br'})).headers['content-encoding'], undefined);
});

test('each copy has a strong ETag of its own and Last-Modified; a matching revalidation gets 304', async () => {
  const br = await get('/index.html', {'Accept-Encoding': 'br'});
  const gz = await get('/index.html', {'Accept-Encoding': 'gzip'});
  const plain = await get('/index.html');
  const tags = [br, gz, plain].map((r) => r.headers.etag);
  for (const t of tags) assert.match(t, /^"[^"]+"$/, 'strong');
  assert.equal(new Set(tags).size, 3, tags.join(' '));
  assert.ok(!Number.isNaN(Date.parse(br.headers['last-modified'])));

  const revalidate = async (headers, status, what) => {
    const r = await get('/index.html', {'Accept-Encoding': 'br', ...headers});
    assert.equal(r.status, status, what);
    if (status === 304) {
      assert.equal(r.body.length, 0, what);
      assert.equal(r.headers.etag, tags[0], what);
      assert.equal(r.headers['vary'], 'Accept-Encoding', what);
    }
  };
  await revalidate({'If-None-Match': tags[0]}, 304, 'its own tag');
  await revalidate({'If-None-Match': `"other", W/${tags[0]}`}, 304, 'in a list, weakly compared');
  await revalidate({'If-None-Match': '*'}, 304, 'any');
  await revalidate({'If-None-Match': tags[1]}, 200, 'the gzip copy\'s tag');
  await revalidate({'If-None-Match': '"other"'}, 200, 'another tag');
  await revalidate({'If-Modified-Since': br.headers['last-modified']}, 304, 'not modified since');
  await revalidate({'If-Modified-Since': new Date(Date.parse(br.headers['last-modified']) - 5000).toUTCString()}, 200, 'modified since');
  await revalidate({'If-None-Match': '"other"', 'If-Modified-Since': br.headers['last-modified']}, 200, 'the tag decides over the date');
});

test('a copy older than its file is stale and not sent', async () => {
  const file = path.join(site, 'index.html');
  const later = new Date(Date.now() + 60000);
  fs.utimesSync(file, later, later);
  try {
    const r = await get('/index.html', {'Accept-Encoding': 'br, gzip'});
    assert.equal(r.headers['content-encoding'], undefined);
    assert.equal(r.body.toString(), TEXT);
  } finally {
    const past = new Date(Date.now() - 60000);
    fs.utimesSync(file, past, past);
  }
});

test('every file goes with its content type; only GET and HEAD', async () => {
  const types = {
    'a.js': 'text/javascript; charset=utf-8', 'a.css': 'text/css; charset=utf-8', 'a.wasm': 'application/wasm',
    'a.pack': 'application/octet-stream', 'a.webmanifest': 'application/manifest+json', 'a.svg': 'image/svg+xml',
    'a.ogg': 'audio/ogg', 'a.woff2': 'font/woff2', 'a.json': 'application/json', 'a.unknown': 'application/octet-stream',
  };
  for (const [name, type] of Object.entries(types)) {
    const r = await get(`/sub/${name}`);
    assert.equal(r.headers['content-type'], type, name);
    assert.equal(r.headers['x-content-type-options'], 'nosniff', name);
    assert.equal(r.body.toString(), name);
  }
  assert.equal((await get('/')).headers['content-type'], 'text/html; charset=utf-8');
  const head = await get('/sub/a.wasm', {}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], '6');
  assert.equal(head.body.length, 0);
  assert.equal((await get('/sub/a.js', {}, 'POST')).status, 405);
  assert.equal((await get('/nothing.js')).status, 404);
  assert.equal((await get('/sub')).status, 404);
});

test('no path leads out of the site', async () => {
  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E/secret.txt', '/..%2fsecret.txt', '/sub/..%2f..%2fsecret.txt',
                   '/sub/%2e%2e%2f%2e%2e%2fsecret.txt', '/..%5csecret.txt', '/link-out.txt', '/%00', '/%E0%A4%A']) {
    const r = await get(p);
    assert.ok([400, 403, 404].includes(r.status), `${p}: ${r.status}`);
    assert.ok(!r.body.toString().includes('not for the web'), p);
  }
  // A link that stays inside is followed.
  assert.equal((await get('/link-in.png')).body.toString(), 'a picture');
});
