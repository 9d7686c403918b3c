// Benchmarks of the web build in headless chromium as a phone meets it (390 x 844 at 3x, touch, a
// fresh profile for every load), each figure the median of RUNS cold loads, beside the figure the
// build had before (run scripts/web_build.sh first):
//   bytes    what a first direct visit to a game's page moves over the network, counted at the
//            server (headers included) until the page and its service worker are quiet: as served
//            (brotli), without the music, and with gzip only or no compression for comparison
//   slow     navigation to the first frame over a 1.6 Mbit/s link with a 150 ms round trip (a
//            loopback proxy, bench/web/slow_link.js), and under chromium's own throttling
//   first    navigation to the first drawn frame per game, and with the CPU 4x slower, with where
//            the time goes (content arrived, main, fonts ready, first draw)
//   shuffle  Tileshift's opening shuffle (the play screen's first frame to the board at rest), at 1x and 4x
//   slide    main-thread time of a frame while Tileshift's tiles slide (timer ticks included), from a
//            trace: median, p90 and max of the frames that drew
//   idle     frames drawn in 2 s on a screen where nothing moves
//   compose  the compositor's way of drawing a frame, for comparison
// Usage: node bench/web_bench.js [RUNS] [ROW...]   (default 7 runs, every row). Each row is one
// function of `rows` below, printing its own figures: a new figure is a new function there.
// WEB_BUILD_DIR=DIR measures the site of another web build (an older one, to compare) the same way.
// Timings depend on the machine's load: run it on a quiet machine for figures to compare.
'use strict';
const fs = require('fs');
const path = require('path');
const {SITE, PHONE, launch, serve, Game} = require('../tests/web/browser.js');
const {slowLink} = require('./web/slow_link.js');
const tileshift = require('../tests/web/plays/tileshift.js');

const RUNS = Number(process.argv[2]) || 7;
const ROWS = process.argv.slice(3).length ? process.argv.slice(3) : ['bytes', 'slow', 'first', 'shuffle', 'slide', 'idle', 'compose'];
const GAMES = ['heistgrid', 'combtrail', 'tileshift'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const ms = (x) => `${Math.round(x)} ms`;
const kb = (x) => `${(x / 1000).toFixed(0)} KB`;
const list = (xs, f = (x) => Math.round(x)) => xs.map(f).join(', ');

// Every response the server sends, for the bytes a visit moves.
const sent = [];
function logResponse(r) { sent.push(r); }

async function servers() {
  const make = async (codings) => {
    const s = await serve(SITE, 0, null, {codings, onResponse: logResponse});
    return {server: s, base: `http://127.0.0.1:${s.address().port}/`};
  };
  return {br: await make(null), gzip: await make(['gzip', 'identity']), identity: await make(['identity'])};
}

async function newPhone(chrome, throttle) {
  const context = await chrome.browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  return {context, page, cdp};
}

async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.puzzles && window.puzzles.firstFrameAt() > 0, null, {timeout, polling: 20});
  // A build from before the start's steps were recorded gives the first frame alone.
  return page.evaluate(() => (window.puzzles.times ? window.puzzles.times() : {firstFrameAt: window.puzzles.firstFrameAt()}));
}

// A first direct visit: until the service worker keeps the game's content and nothing has been
// sent for a second. Returns the bytes sent for it, by file.
async function visit(chrome, base, game) {
  sent.length = 0;
  const {context, page} = await newPhone(chrome, 1);
  await page.goto(base + `play.html?game=${game}`);
  await firstFrame(page);
  await page.evaluate(async (g) => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 200; i++) {
      const names = await caches.keys();
      const keys = names.length ? (await (await caches.open(names[0])).keys()).map((r) => r.url) : [];
      if (keys.some((u) => u.endsWith(`content/${g}.sounds.pack`))) return;
      await new Promise((r) => setTimeout(r, 50));
    }
  }, game);
  while (performance.now() - Math.max(0, ...sent.map((r) => r.at)) < 1000) await page.waitForTimeout(100);
  await context.close();
  const byFile = {};
  for (const r of sent) {
    const p = r.url.replace(/\?.*$/, '');
    byFile[p] = (byFile[p] || 0) + r.bytes;
  }
  return byFile;
}

async function bytesRow(chrome, s) {
  const total = (f) => Object.values(f).reduce((a, b) => a + b, 0);
  const noMusic = (f) => total(Object.fromEntries(Object.entries(f).filter(([p]) => !/\/audio\/music_/.test(p))));
  for (const game of GAMES) {
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await visit(chrome, s.br.base, game));
    const mid = runs.map(total).indexOf(median(runs.map(total)));
    const files = Object.entries(runs[mid]).map(([p, n]) => `${p.replace(/^\//, '') || 'index'} ${(n / 1000).toFixed(1)}`).join(', ');
    console.log(`bytes a first direct visit to ${game} moves (brotli): ${kb(median(runs.map(total)))}` +
                (game === 'heistgrid' ? ' (before: 3.7 MB; goal 550 KB)' : '') + `; requests: ${Object.keys(runs[mid]).length}; [${files}]`);
    console.log(`  the same without the music: ${kb(median(runs.map(noMusic)))}` + (game === 'heistgrid' ? ' (before: 375 KB brotli; goal 300 KB)' : ''));
  }
  for (const coding of ['gzip', 'identity']) {
    const runs = [];
    for (let i = 0; i < Math.min(RUNS, 3); i++) runs.push(await visit(chrome, s[coding].base, 'heistgrid'));
    console.log(`  heistgrid served with ${coding === 'gzip' ? 'gzip only' : 'no compression'}: ${kb(median(runs.map(total)))},` +
                ` without the music ${kb(median(runs.map(noMusic)))}`);
  }
}

const slowMark = (t) => [t.contentAt, t.mainAt, t.firstDrawAt].map((x) => Math.round(x || 0)).join('/');

async function slowRow(chrome, s) {
  const link = await slowLink(s.br.server.address().port, {kbitPerSecond: 1600, rttMs: 150});
  try {
    for (const game of GAMES) {
      const times = [];
      for (let i = 0; i < RUNS; i++) {
        const {context, page} = await newPhone(chrome, 1);
        await page.goto(`http://127.0.0.1:${link.port}/play.html?game=${game}`, {waitUntil: 'commit'});
        times.push(await firstFrame(page));
        await context.close();
      }
      const first = times.map((t) => t.firstFrameAt);
      const mid = times[first.indexOf(median(first))];
      console.log(`first frame over the proxy of 1.6 Mbit/s, 150 ms round trip, ${game}: median ${ms(median(first))} (${list(first)})` +
                  (game === 'heistgrid' ? ' (before: 9.3-9.7 s; goal 3 s)' : '') + `; content/main/first draw at ${slowMark(mid)} ms`);
    }
  } finally {
    link.close();
  }
  const throttled = [];
  for (let i = 0; i < RUNS; i++) {
    const {context, page, cdp} = await newPhone(chrome, 1);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000});
    await page.goto(s.br.base + 'play.html?game=heistgrid', {waitUntil: 'commit'});
    throttled.push((await firstFrame(page)).firstFrameAt);
    await context.close();
  }
  console.log(`  heistgrid under chromium's own throttling (same rate and latency): median ${ms(median(throttled))} (${list(throttled)})`);
}

async function firstRow(chrome, s) {
  const before = {1: {heistgrid: 298, combtrail: 324, tileshift: 442}, 4: {heistgrid: 1348, combtrail: 1422, tileshift: 1847}};
  for (const throttle of [1, 4]) {
    for (const game of GAMES) {
      const times = [];
      for (let i = 0; i < RUNS; i++) {
        const {context, page} = await newPhone(chrome, throttle);
        await page.goto(s.br.base + `play.html?game=${game}`, {waitUntil: 'commit'});
        times.push(await firstFrame(page));
        await context.close();
      }
      const first = times.map((t) => t.firstFrameAt);
      const part = (k) => Math.round(median(times.map((t) => t[k] || 0)));
      console.log(`first drawn frame, ${game}, CPU ${throttle}x: median ${ms(median(first))} (${list(first)})` +
                  ` (before: ${before[throttle][game]} ms; goal ${throttle === 1 ? 200 : 700} ms);` +
                  ` content ${part('contentAt')}, main ${part('mainAt')}, fonts ${part('readyAt')}, first draw ${part('firstDrawAt')} ms`);
    }
  }
}

// Records, in the page, which animation frames drew (by their request's id), when, and the share of
// the canvas they drew again (the largest rectangle a frame clipped its drawing to).
function recordFrames(context) {
  return context.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    const rect = CanvasRenderingContext2D.prototype.rect;
    let area = 0;
    CanvasRenderingContext2D.prototype.rect = function (x, y, w, h) {
      area = Math.max(area, w * h / (this.canvas.width * this.canvas.height));
      return rect.call(this, x, y, w, h);
    };
    window.benchFrames = [];
    window.requestAnimationFrame = (cb) => {
      const id = raf((ts) => {
        const before = window.puzzles ? window.puzzles.framesDrawn() : 0;
        area = 0;
        cb(ts);
        if (window.puzzles && window.puzzles.framesDrawn() !== before) window.benchFrames.push({id, at: performance.now(), area});
      });
      return id;
    };
  });
}

async function openTileshiftLevel(chrome, throttle) {
  const context = await chrome.browser.newContext(PHONE);
  await recordFrames(context);
  const g = await Game.open(context, benchBase + 'play.html?game=tileshift');
  if (throttle > 1) await g.cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  await g.tapObject('Canvas/MainMenu/PlayBtn');
  await g.waitShown('Canvas/LevelSelection/Content/1');
  return {context, g};
}

let benchBase = '';

// From the play screen's first frame (drawn whole) to the last frame of the tiles' glide: frames
// that draw a tenth of the canvas or more (the timer's tick alone draws far less).
async function shuffle(chrome, throttle) {
  const {context, g} = await openTileshiftLevel(chrome, throttle);
  const c = await g.centre('Canvas/LevelSelection/Content/1');
  const tapAt = await g.page.evaluate(() => performance.now());
  await g.tap(c.x, c.y);
  let glide = [];
  for (;;) {
    await g.page.waitForTimeout(250);
    const frames = (await g.page.evaluate(() => window.benchFrames)).filter((f) => f.at > tapAt);
    const shown = frames.findIndex((f) => f.area > 0.99);
    glide = shown < 0 ? [] : frames.slice(shown).filter((f, i) => i === 0 || (f.area >= 0.1 && f.area <= 0.99));
    const now = await g.page.evaluate(() => performance.now());
    const gaps = glide.slice(1).map((f, i) => f.at - glide[i].at);
    if (glide.length > 2 && now - glide[glide.length - 1].at > Math.max(1500, 5 * median(gaps))) break;
    if (now - tapAt > 90000) throw new Error('the shuffle did not end in 90 s');
  }
  if (throttle > 1) await g.cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  const rest = tileshift.board(await g.scene(), 'Grid3') !== null;
  await context.close();
  return {seconds: (glide[glide.length - 1].at - glide[0].at) / 1000, frames: glide.length - 1, rest};
}

async function shuffleRow(chrome) {
  for (const throttle of [1, 4]) {
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await shuffle(chrome, throttle));
    const secs = runs.map((r) => r.seconds);
    console.log(`Tileshift's opening shuffle, CPU ${throttle}x: median ${median(secs).toFixed(2)} s (${list(secs, (x) => x.toFixed(2))}),` +
                ` frames ${list(runs.map((r) => r.frames))}` + (runs.every((r) => r.rest) ? '' : ' (a board was not at rest after it)') +
                (throttle === 4 ? ' (before: 11.3 s; goal as long as at 1x, 1.2 s)' : ''));
  }
}

// The main thread's work per frame, from a trace: each top-level task is counted to the animation
// frame it follows; only frames that drew are kept. Wall time (`dur`), or with `cpu` the thread's
// own time (`tdur`), which a busy machine disturbs less.
function frameTimes(trace, drewIds, cpu) {
  const events = trace.traceEvents;
  const fires = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X');
  if (!fires.length) return [];
  const {pid, tid} = fires[0];
  const tasks = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.dur &&
                                     (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask'))
    .sort((a, b) => a.ts - b.ts);
  const top = [];
  for (const t of tasks) if (!top.length || t.ts >= top[top.length - 1].ts + top[top.length - 1].dur) top.push(t);
  const frames = fires.filter((f) => f.pid === pid && f.tid === tid).sort((a, b) => a.ts - b.ts);
  const cost = frames.map(() => 0);
  let i = 0;
  for (const t of top) {
    while (i + 1 < frames.length && frames[i + 1].ts <= t.ts + t.dur) i++;
    if (t.ts + t.dur >= frames[0].ts) cost[i] += (cpu ? t.tdur || 0 : t.dur) / 1000;
  }
  return frames.map((f, k) => ({id: f.args && f.args.data && f.args.data.id, ms: cost[k]}))
    .filter((f, k) => k < frames.length - 1 && drewIds.has(f.id)).map((f) => f.ms);
}

async function slide(chrome) {
  const {context, g} = await openTileshiftLevel(chrome, 1);
  await g.tapObject('Canvas/LevelSelection/Content/1');
  await g.waitFor((s) => tileshift.board(s, 'Grid3') !== null, 'the board at rest', 20000);
  await chrome.browser.startTracing(g.page, {categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline']});
  const start = await g.page.evaluate(() => performance.now());
  // Tiles next to the gap, one after another, for three seconds (three ticks of the timer).
  while ((await g.page.evaluate(() => performance.now())) - start < 3000) {
    const scene = await g.scene();
    const b = tileshift.board(scene, 'Grid3');
    if (!b) { await g.page.waitForTimeout(20); continue; }
    // The gap is the last piece, by name.
    const byCell = Object.fromEntries(Object.entries(b.cells).map(([n, cell]) => [cell, n]));
    const empty = b.cells[String(b.side * b.side)];
    const r = Math.floor(empty / b.side), col = empty % b.side;
    const next = [[r - 1, col], [r + 1, col], [r, col - 1], [r, col + 1]].find(([y, x]) => y >= 0 && x >= 0 && y < b.side && x < b.side);
    await g.tapObject(`Grid3/${byCell[next[0] * b.side + next[1]]}`);
    await g.page.waitForTimeout(150);
  }
  const trace = JSON.parse((await chrome.browser.stopTracing()).toString());
  const drew = new Set((await g.page.evaluate((t) => window.benchFrames.filter((f) => f.at >= t).map((f) => f.id), start)));
  await context.close();
  return {wall: frameTimes(trace, drew, false), cpu: frameTimes(trace, drew, true)};
}

async function slideRow(chrome) {
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await slide(chrome));
  for (const kind of ['wall', 'cpu']) {
    const frames = runs.map((r) => r[kind]).filter((r) => r.length);
    const stat = (f) => median(frames.map(f));
    console.log(`main-thread ${kind === 'wall' ? 'time' : 'CPU time'} of a frame while Tileshift's tiles slide, CPU 1x (timer ticks included):` +
                ` median ${stat((r) => median(r)).toFixed(1)} ms, p90 ${stat((r) => pct(r, 0.9)).toFixed(1)}, max ${stat((r) => Math.max(...r)).toFixed(1)}` +
                ` (medians over ${frames.length} runs of ${list(frames.map((r) => r.length))} frames)` +
                (kind === 'wall' ? ' (before: median 6.0, p90 8.8, max 44.5 ms; goal median 3 ms, none over 12)' : ''));
  }
}

async function idleRow(chrome) {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, benchBase + 'play.html?game=heistgrid');
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.waitText('Canvas/DifficultyTitle', 'EASY');
  await g.page.waitForTimeout(500);
  const f0 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await g.page.waitForTimeout(2000);
  const f1 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await context.close();
  console.log(`frames drawn in 2 s with nothing moving: ${f1 - f0}`);
}

// The other way to draw a frame: copying a whole composed frame (1170 x 2532) to the canvas, each
// animation frame; main-thread time per frame. The composing itself is timed by compose_frame_bench.
async function composeRow(chrome) {
  const copies = [];
  for (let i = 0; i < RUNS; i++) {
    const {context, page, cdp} = await newPhone(chrome, 1);
    await cdp.send('Performance.enable');
    await page.goto(benchBase + 'index.html');
    await page.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 1170;
      c.height = 2532;
      c.style.cssText = 'position:fixed;inset:0;width:390px;height:844px';
      document.body.appendChild(c);
      window.copyCtx = c.getContext('2d', {alpha: false});
      window.copyImage = new ImageData(1170, 2532);
    });
    const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((x) => x.name === 'TaskDuration').value * 1000;
    const t0 = await metric();
    const frames = await page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const step = () => {
        window.copyImage.data[(n * 4099) % window.copyImage.data.length] = n & 255;
        window.copyCtx.putImageData(window.copyImage, 0, 0);
        if (++n < 30) requestAnimationFrame(step); else resolve(n);
      };
      requestAnimationFrame(step);
    }));
    copies.push((await metric() - t0) / frames);
    await context.close();
  }
  const composer = path.resolve(SITE, '..', 'bench', 'compose_frame_bench.js');
  const composed = fs.existsSync(composer)
    ? require('child_process').execFileSync(process.execPath, ['--no-experimental-fetch', composer], {encoding: 'utf8'}).trim()
    : 'compose_frame_bench not built';
  console.log(`the compositor's way, for comparison: copying a whole frame to the canvas costs median ${median(copies).toFixed(2)} ms` +
              ` of main-thread time a frame; ${composed} (wasm under node)`);
}

(async () => {
  if (!fs.existsSync(path.join(SITE, 'puzzles.wasm'))) throw new Error(`no web build in ${SITE}: run bash scripts/web_build.sh`);
  const s = await servers();
  benchBase = s.br.base;
  const chrome = await launch();
  const rows = {bytes: bytesRow, slow: slowRow, first: firstRow, shuffle: shuffleRow, slide: slideRow, idle: idleRow, compose: composeRow};
  try {
    console.log(`web benchmarks: ${RUNS} cold loads each, 390 x 844 at 3x, touch; timings depend on the machine's load`);
    for (const row of ROWS) {
      if (!rows[row]) throw new Error(`no row "${row}" (${Object.keys(rows).join(', ')})`);
      await rows[row](chrome, s);
    }
  } finally {
    await chrome.close();
    for (const v of Object.values(s)) v.server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
