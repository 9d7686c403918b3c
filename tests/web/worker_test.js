// The service worker in a real browser: a first visit moves each file over the network once, and
// a changed file reaches the player on the next loads while the progress stays. On a copy of the
// built site, which the second test changes as a deploy would.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {SITE, PHONE, launch, serve, Game} = require('./browser.js');

const ROOT = path.resolve(__dirname, '../..');
let dir, site, server, base, chrome;
const sent = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'sw.js')), `no web build in ${SITE}: run bash scripts/web_build.sh`);
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'puzzles-worker-'));
  site = path.join(dir, 'site');
  fs.cpSync(SITE, site, {recursive: true, preserveTimestamps: true});
  server = await serve(site, 0, null, {onResponse: (r) => sent.push(r)});
  base = `http://127.0.0.1:${server.address().port}/`;
  chrome = await launch();
});

after(async () => {
  if (chrome) await chrome.close();
  if (server) server.close();
  if (dir) fs.rmSync(dir, {recursive: true, force: true});
});

// The name and paths of the worker's one cache once it holds all of `wanted` (and is not the one
// named `old`): waits for them.
async function kept(page, wanted, old = '') {
  return page.evaluate(async ([want, old]) => {
    for (let i = 0; i < 200; i++) {
      const names = (await caches.keys()).filter((n) => n.startsWith('puzzles-'));
      if (names.length === 1 && names[0] !== old) {
        const paths = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
        if (want.every((w) => paths.includes(w))) return {name: names[0], paths};
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error('no new cache came to hold ' + want.join(', '));
  }, [wanted, old]);
}

async function quiet(page) {
  while (performance.now() - Math.max(0, ...sent.map((r) => r.at)) < 800) await page.waitForTimeout(100);
}

const pathOf = (url) => url.replace(/\?.*$/, '');

test('a first visit to a game\'s page moves each file over the network once, and keeps what the game needs', async () => {
  const context = await chrome.browser.newContext(PHONE);
  sent.length = 0;
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  const cache = await kept(g.page, ['/', '/play.html', '/puzzles.js', '/puzzles.wasm', '/content/heistgrid.pack',
                                    '/content/heistgrid.sounds.pack']);
  await quiet(g.page);
  const bodies = sent.filter((r) => r.status === 200).map((r) => pathOf(r.url));
  const twice = bodies.filter((p, i) => bodies.indexOf(p) !== i);
  assert.deepEqual(twice, [], `sent more than once: ${twice.join(', ')} (all: ${bodies.join(', ')})`);
  assert.ok(bodies.includes('/puzzles.wasm') && bodies.includes('/content/heistgrid.pack'), bodies.join(', '));
  // Only this game's content: the others' is kept when they are played.
  assert.ok(!bodies.some((p) => /combtrail|tileshift/.test(p)), bodies.join(', '));
  assert.ok(!cache.paths.some((p) => /combtrail|tileshift/.test(p)), cache.paths.join(', '));
  // The big files came compressed.
  const wasm = sent.find((r) => pathOf(r.url) === '/puzzles.wasm');
  assert.equal(wasm.coding, 'br');
  assert.ok(wasm.bytes < fs.statSync(path.join(site, 'puzzles.wasm')).size / 2);
  await context.close();
});

test('a changed file reaches the player on the next load, only it is downloaded, and the progress stays', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  const first = await kept(g.page, ['/play.html', '/puzzles.wasm', '/content/heistgrid.pack']);
  await g.page.evaluate(() => localStorage.setItem('heistgrid/stars_got1', '3'));
  await quiet(g.page);

  // A deploy changes one file, by hand; the site is finished again (new copies, a new worker).
  const marker = `// changed by the deploy ${Date.now()}\n`;
  fs.appendFileSync(path.join(site, 'play.js'), marker);
  execFileSync('python3', [path.join(ROOT, 'web/finish_site.py'), site, path.join(ROOT, 'web/sw.js')], {stdio: 'pipe'});
  sent.length = 0;

  // The next load finds the new worker, which takes over; the one after runs the new file.
  await g.reload();
  await kept(g.page, ['/play.html', '/puzzles.wasm', '/content/heistgrid.pack'], first.name);
  await quiet(g.page);
  const bodies = sent.filter((r) => r.status === 200).map((r) => pathOf(r.url));
  assert.ok(bodies.includes('/play.js') && bodies.includes('/sw.js'), bodies.join(', '));
  assert.ok(!bodies.includes('/puzzles.wasm') && !bodies.includes('/content/heistgrid.pack'),
            `unchanged files came again: ${bodies.join(', ')}`);
  await g.reload();
  const script = await g.page.evaluate(() => fetch('play.js').then((r) => r.text()));
  assert.ok(script.endsWith(marker), 'the page runs the changed file');
  assert.equal(await g.page.evaluate(() => localStorage.getItem('heistgrid/stars_got1')), '3');
  assert.deepEqual(g.errors, []);
  await context.close();
});
