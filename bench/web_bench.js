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
//   shuffle  Tileshift's opening shuffle (the tap on the first picture to the last piece at rest), at 1x and 4x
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
const frames = require('./web_frames.js');

const RUNS = Number(process.argv[2]) || 7;
const ROWS = process.argv.slice(3).length ? process.argv.slice(3) : ['bytes', 'slow', 'first', 'shuffle', 'slide', 'idle', 'compose'];
const GAMES = ['heistgrid', 'combtrail', 'tileshift'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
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

let benchBase = '';

// The frame rows are measured by bench/web_frames.js (one way for both benchmarks), RUNS times each.
async function shuffleRow(chrome) {
  for (const throttle of [1, 4]) {
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await frames.tileshiftShuffle(chrome, benchBase, {throttle}));
    const secs = runs.map((r) => r.seconds);
    console.log(`Tileshift's opening shuffle, CPU ${throttle}x: median ${median(secs).toFixed(2)} s (${list(secs, (x) => x.toFixed(2))}),` +
                ` frames ${list(runs.map((r) => r.frames))}, each drawing ${Math.round(100 * median(runs.map((r) => r.meanShare)))}% of the canvas` +
                (throttle === 4 ? ' (before: 11.3 s; goal as long as at 1x, 1.2 s)' : ''));
  }
}

async function slideRow(chrome) {
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await frames.slideFrameTime(chrome, benchBase));
  const stat = (f) => median(runs.map(f)).toFixed(1);
  console.log(`main-thread time of a drawn frame while Tileshift's pieces slide, CPU 1x (timer ticks included, from a trace):` +
              ` median ${stat((r) => r.whole.median)} ms, p90 ${stat((r) => r.whole.p90)}, max ${stat((r) => r.whole.max)}` +
              ` (medians of ${runs.length} runs of ${list(runs.map((r) => r.whole.frames))} frames)` +
              ' (before: median 6.0, p90 8.8, max 44.5 ms; goal median 3 ms, none over 12)');
  console.log(`  of which the animation frame's callback: median ${stat((r) => r.median)} ms, p90 ${stat((r) => r.p90)},` +
              ` max ${stat((r) => r.max)}; drawn share median ${Math.round(100 * median(runs.map((r) => r.medianShare)))}%,` +
              ` largest ${Math.round(100 * Math.max(...runs.map((r) => r.maxShare)))}%`);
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
