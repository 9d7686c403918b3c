// Benchmarks of the web build in headless chromium (run scripts/web_build.sh first):
//   download     gzip size of what the first visit of a game's page fetches, music left out
//   first frame  navigation to the first drawn frame, cold, median of runs; and with the CPU 4x slower
//   slide frame  main-thread time per drawn frame while Heistgrid's thief slides, 390 x 844 at 3x
//                (only the changed area drawn, as shipped; and every frame drawn whole, to compare)
//   idle         frames drawn in 2 s on a screen where nothing moves
// Usage: node bench/web_bench.js [RUNS]   (default 5)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {SITE, PHONE, launch, serve, Game} = require('../tests/web/browser.js');

const RUNS = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(2)} ms`;

async function firstFrame(chrome, url, throttle) {
  const context = await chrome.browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  const fetched = [];
  page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  await page.goto(url);
  await page.waitForFunction(() => window.puzzles && window.puzzles.firstFrameAt() > 0, null, {timeout: 60000});
  const [at, span, wasm] = await page.evaluate(() => [window.puzzles.firstFrameAt(), window.puzzles.preloadSpan(),
    (performance.getEntriesByType('resource').find((e) => /puzzles\.data$/.test(e.name)) || {}).responseEnd || 0]);
  await context.close();
  return {at, fetched, mainAt: span[0], preloaded: span[1], dataAt: wasm};
}

async function slide(chrome, url) {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, url);
  await g.cdp.send('Performance.enable');
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.tapObject('Canvas/Content/1');
  await g.waitShown('Canvas/LoaderPanel/ContinueBtn');
  await g.tapObject('Canvas/LoaderPanel/ContinueBtn');
  await g.waitShown('Demo/Hand');
  await g.page.waitForTimeout(300);
  const c = await g.centre('Thief');
  const metric = async () => {
    const m = (await g.cdp.send('Performance.getMetrics')).metrics;
    return m.find((x) => x.name === 'TaskDuration').value * 1000;
  };
  // The swipe up, then a window inside the slide (four tiles at ten tiles a second).
  await g.touch('touchStart', c.x, c.y);
  for (let i = 1; i <= 8; i++) {
    await g.page.waitForTimeout(25);
    await g.touch('touchMove', c.x, c.y - 200 * c.perRef * i / 8);
  }
  await g.touch('touchEnd', 0, 0);
  const t0 = await metric();
  const f0 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await g.page.waitForTimeout(250);
  const t1 = await metric();
  const f1 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await context.close();
  return {perFrame: (t1 - t0) / Math.max(1, f1 - f0), frames: f1 - f0};
}

// The other way to draw a frame: copying a whole composed frame (1170 x 2532) to the canvas, each
// animation frame; main-thread time per frame. The composing itself is timed by compose_frame_bench.
async function copyFrames(chrome, url) {
  const context = await chrome.browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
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
  const t1 = await metric();
  await context.close();
  return (t1 - t0) / frames;
}

async function idle(chrome, url) {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, url);
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.waitText('Canvas/DifficultyTitle', 'EASY');
  await g.page.waitForTimeout(500);
  const f0 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await g.page.waitForTimeout(2000);
  const f1 = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await context.close();
  return f1 - f0;
}

(async () => {
  const server = await serve(SITE, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const url = base + 'play.html?game=heistgrid';
  const chrome = await launch();
  try {
    const cold = [];
    const parts = {data: [], main: [], preloaded: []};
    let fetched = [];
    for (let i = 0; i < RUNS; i++) {
      const r = await firstFrame(chrome, url, 1);
      cold.push(r.at);
      parts.data.push(r.dataAt);
      parts.main.push(r.mainAt);
      parts.preloaded.push(r.preloaded);
      fetched = r.fetched;
    }
    const files = [...new Set(fetched)].map((p) => (p.endsWith('/') ? p + 'index.html' : p))
      .filter((p) => !p.includes('/audio/music') && fs.existsSync(path.join(SITE, p)));
    let gz = 0;
    const sizes = [];
    for (const p of files) {
      const n = zlib.gzipSync(fs.readFileSync(path.join(SITE, p)), {level: 9}).length;
      gz += n;
      sizes.push(`${p.replace(/^\//, '')} ${(n / 1024).toFixed(0)} KB`);
    }
    console.log(`download (gzip, without music): ${(gz / 1024).toFixed(0)} KB = ${(gz / 1048576).toFixed(2)} MB  [${sizes.join(', ')}]`);
    console.log(`navigation to first frame: median ${ms(median(cold))} of ${RUNS} (${cold.map((x) => x.toFixed(0)).join(', ')});` +
                ` content downloaded at ${median(parts.data).toFixed(0)} ms, main at ${median(parts.main).toFixed(0)} ms,` +
                ` pictures, fonts and sounds ready at ${median(parts.preloaded).toFixed(0)} ms`);
    const slow = [];
    for (let i = 0; i < RUNS; i++) slow.push((await firstFrame(chrome, url, 4)).at);
    console.log(`navigation to first frame, CPU 4x slower: median ${ms(median(slow))} (${slow.map((x) => x.toFixed(0)).join(', ')})`);
    for (const [name, u] of [['changed area only', url], ['whole frames', url + '&frames=whole']]) {
      const runs = [];
      for (let i = 0; i < RUNS; i++) runs.push(await slide(chrome, u));
      console.log(`slide frame main-thread time, 390 x 844 at 3x, ${name}: median ${ms(median(runs.map((r) => r.perFrame)))}` +
                  ` (${runs.map((r) => `${r.perFrame.toFixed(2)}/${r.frames}f`).join(', ')})`);
    }
    const copies = [];
    for (let i = 0; i < RUNS; i++) copies.push(await copyFrames(chrome, base + 'index.html'));
    const composer = path.resolve(SITE, '..', 'bench', 'compose_frame_bench.js');
    const composed = fs.existsSync(composer)
      ? require('child_process').execFileSync(process.execPath, ['--no-experimental-fetch', composer], {encoding: 'utf8'}).trim()
      : 'compose_frame_bench not built';
    console.log(`the compositor's way, for comparison: copying a whole frame to the canvas costs median ${ms(median(copies))}` +
                ` of main-thread time a frame; ${composed} (wasm under node)`);
    console.log(`frames drawn in 2 s with nothing moving: ${await idle(chrome, url)}`);
  } finally {
    await chrome.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
