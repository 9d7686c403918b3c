// The web build's frame figures, as a phone meets them (headless chromium, 390 x 844 at 3x, touch),
// one async function per figure, each given a launched browser (launch() of tests/web/browser.js,
// or a playwright browser) and the site's address (ending in '/'):
//   tileshiftShuffle  Tileshift's opening shuffle with the CPU slowed 4x (or `throttle`): how long
//                     from the tap on the first picture until the last piece is at rest, the frames
//                     drawn meanwhile and the share of the canvas they drew
//   slideFrameTime    main-thread time of each drawn frame while Tileshift's pieces slide (the
//                     timer's ticks included): each animation frame's callback timed on the page,
//                     median, 90th percentile and largest, with the share of the canvas each drew
// Each opens a fresh context and closes it. `node bench/web_frames.js [SITE_URL]` prints both for a
// site already served (web_bench.js serves one and can call them itself).
'use strict';
const {PHONE, Game} = require('../tests/web/browser.js');

const GRID = 'Grid3';
const browserOf = (chrome) => chrome.browser || chrome;
const percentile = (xs, p) => {
  if (!xs.length) return 0;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};

// The pieces' places in whole reference pixels, keyed by name; null before the board is there.
function pieces(scene) {
  if (!scene) return null;
  const out = {};
  for (const o of scene.dump.objects)
    if (o.rect && o.shown && new RegExp(`^${GRID}/\\d+$`).test(o.path)) out[o.path] = o.rect.map(Math.round).join(',');
  return Object.keys(out).length ? out : null;
}

async function tileshiftShuffle(chrome, site, {throttle = 4} = {}) {
  const context = await browserOf(chrome).newContext(PHONE);
  try {
    const g = await Game.open(context, site + 'play.html?game=tileshift');
    await g.tapObject('Canvas/MainMenu/PlayBtn');
    const cell = await g.centre('Canvas/LevelSelection/Content/1');
    if (throttle > 1) await g.cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    await g.tap(cell.x, cell.y);
    const start = await g.page.evaluate(() => performance.now());
    // Polled until the pieces have not moved for a second and a half; the end is the last change.
    let last = null, changedAt = start, seen = false;
    for (;;) {
      const [now, scene] = await g.page.evaluate(() => [performance.now(), window.puzzles.scene()]);
      const p = JSON.stringify(pieces(scene));
      if (p !== 'null') {
        if (p !== last) changedAt = now, last = p, seen = true;
        else if (seen && now - changedAt > 1500) break;
      }
      if (now - start > 60000) throw new Error('the shuffle did not come to rest within 60 s');
      await g.page.waitForTimeout(50);
    }
    const frames = await g.page.evaluate(([a, b]) => window.puzzles.framesShown(a).filter((f) => f[0] <= b), [start, changedAt]);
    const seconds = (changedAt - start) / 1000;
    const share = frames.length ? frames.reduce((s, f) => s + f[1], 0) / frames.length : 0;
    return {throttle, seconds, frames: frames.length, fps: frames.length / Math.max(seconds, 1e-3), meanShare: share};
  } finally {
    await context.close();
  }
}

// Each animation frame's callback timed on the page's own clock: [start, duration] in ms.
function timeAnimationFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frameTimes = [];
  window.requestAnimationFrame = (cb) => raf((ts) => {
    const t0 = performance.now();
    try {
      cb(ts);
    } finally {
      window.__frameTimes.push([t0, performance.now() - t0]);
      if (window.__frameTimes.length > 5000) window.__frameTimes.splice(0, 2500);
    }
  });
}

async function slideFrameTime(chrome, site, {slides = 6} = {}) {
  const context = await browserOf(chrome).newContext(PHONE);
  try {
    await context.addInitScript(timeAnimationFrames);
    const g = await Game.open(context, site + 'play.html?game=tileshift');
    await g.tapObject('Canvas/MainMenu/PlayBtn');
    await g.tapObject('Canvas/LevelSelection/Content/1');
    const scene = await g.waitFor((s) => {
      const p = pieces(s);
      return p && Object.keys(p).length >= 8;
    }, 'the board', 20000);
    // Let the shuffle settle, then tap the pieces beside the gap: every tap slides one, and the
    // timer ticks meanwhile.
    await g.page.waitForTimeout(2000);
    const names = scene.dump.objects.filter((o) => o.rect && new RegExp(`^${GRID}/\\d+$`).test(o.path)).map((o) => o.path);
    const k = await g.page.evaluate(() => document.getElementById('screen').clientWidth) / scene.width;
    const start = await g.page.evaluate(() => performance.now());
    let slid = 0;
    for (let i = 0; i < slides; i++) {
      const before = JSON.stringify(pieces(await g.scene()));
      for (const name of names) {
        const o = await g.object(name);
        if (!o || !o.rect) continue;
        await g.tap((o.rect[0] + o.rect[2] / 2) * k, (o.rect[1] + o.rect[3] / 2) * k);
        if (JSON.stringify(pieces(await g.scene())) !== before) {
          ++slid;
          break;
        }
      }
      await g.page.waitForTimeout(400);
    }
    // The frames that drew something: the callback during which the frame was shown.
    const [times, shown] = await g.page.evaluate((a) => [window.__frameTimes.filter((f) => f[0] >= a),
                                                          window.puzzles.framesShown(a)], start);
    const drawn = [];
    let j = 0;
    for (const [t0, d] of times) {
      while (j < shown.length && shown[j][0] < t0) ++j;
      if (j < shown.length && shown[j][0] <= t0 + d) drawn.push([d, shown[j][1]]);
    }
    const ms = drawn.map((f) => f[0]);
    const shares = drawn.map((f) => f[1]);
    return {
      slides: slid,
      frames: ms.length,
      median: percentile(ms, 0.5),
      p90: percentile(ms, 0.9),
      max: ms.length ? Math.max(...ms) : 0,
      medianShare: percentile(shares, 0.5),
      maxShare: shares.length ? Math.max(...shares) : 0,
    };
  } finally {
    await context.close();
  }
}

module.exports = {tileshiftShuffle, slideFrameTime};

if (require.main === module) {
  (async () => {
    const {launch} = require('../tests/web/browser.js');
    const site = process.argv[2];
    if (!site) {
      console.error('usage: node bench/web_frames.js SITE_URL   (a served build-web/site/, ending in /)');
      process.exit(64);
    }
    const chrome = await launch();
    try {
      for (const throttle of [1, 4]) {
        const s = await tileshiftShuffle(chrome, site, {throttle});
        console.log(`Tileshift's opening shuffle at ${throttle}x: ${s.seconds.toFixed(2)} s, ${s.frames} frames ` +
                    `(${s.fps.toFixed(1)} fps), each drawing ${(s.meanShare * 100).toFixed(0)}% of the canvas on average`);
      }
      const f = await slideFrameTime(chrome, site);
      console.log(`main-thread time of a frame while a piece slides, 1x: median ${f.median.toFixed(2)} ms, ` +
                  `p90 ${f.p90.toFixed(2)}, max ${f.max.toFixed(2)} (${f.frames} frames drawn over ${f.slides} slides; drawn share median ` +
                  `${(f.medianShare * 100).toFixed(0)}%, largest ${(f.maxShare * 100).toFixed(0)}%)`);
    } finally {
      await chrome.close();
    }
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
