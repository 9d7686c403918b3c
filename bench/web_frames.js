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
    const drawnAtStart = await g.page.evaluate(() => window.puzzles.framesDrawn());
    let last = null, changedAt = start, seen = false, drawnAtChange = drawnAtStart;
    for (;;) {
      const [now, scene, drawn] = await g.page.evaluate(() => [performance.now(), window.puzzles.scene(), window.puzzles.framesDrawn()]);
      const p = JSON.stringify(pieces(scene));
      if (p !== 'null') {
        if (p !== last) changedAt = now, last = p, seen = true, drawnAtChange = drawn;
        else if (seen && now - changedAt > 1500) break;
      }
      if (now - start > 60000) throw new Error('the shuffle did not come to rest within 60 s');
      await g.page.waitForTimeout(50);
    }
    // A build without the frame log: the count of frames only, no shares (-1).
    const frames = await g.page.evaluate(([a, b]) => (window.puzzles.framesShown ? window.puzzles.framesShown(a).filter((f) => f[0] <= b) : null),
                                         [start, changedAt]);
    const seconds = (changedAt - start) / 1000;
    const count = frames ? frames.length : drawnAtChange - drawnAtStart;
    const share = frames && frames.length ? frames.reduce((s, f) => s + f[1], 0) / frames.length : -1;
    return {throttle, seconds, frames: count, fps: count / Math.max(seconds, 1e-3), meanShare: share};
  } finally {
    await context.close();
  }
}

// Each animation frame's callback timed on the page's own clock: [start, duration in ms, whether it drew].
function timeAnimationFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frameTimes = [];
  window.requestAnimationFrame = (cb) => raf((ts) => {
    const t0 = performance.now();
    const drawn = window.puzzles ? window.puzzles.framesDrawn() : 0;
    try {
      cb(ts);
    } finally {
      const drew = window.puzzles ? window.puzzles.framesDrawn() !== drawn : false;
      window.__frameTimes.push([t0, performance.now() - t0, drew]);
      // A mark in the browser's trace, so the frame's whole main-thread time can be found there.
      if (drew) console.timeStamp('puzzles-drew');
      if (window.__frameTimes.length > 5000) window.__frameTimes.splice(0, 2500);
    }
  });
}

// From a trace: for each animation frame that drew (marked by the page), the time of the tasks the
// page's main thread ran from that frame's start to the next frame's, in ms.
function mainThreadPerFrame(events) {
  const marks = events.filter((e) => e.name === 'TimeStamp' && e.args && e.args.data && e.args.data.message === 'puzzles-drew');
  if (!marks.length) return [];
  const tid = marks[0].tid, pid = marks[0].pid;
  const mine = events.filter((e) => e.tid === tid && e.pid === pid && e.ph === 'X');
  const frames = mine.filter((e) => e.name === 'FireAnimationFrame').sort((a, b) => a.ts - b.ts);
  const tasks = mine.filter((e) => e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask').sort((a, b) => a.ts - b.ts);
  const out = [];
  for (let i = 0; i + 1 < frames.length; i++) {
    const f = frames[i], next = frames[i + 1];
    if (!marks.some((m) => m.ts >= f.ts && m.ts <= f.ts + f.dur)) continue;
    let us = 0, end = -1;
    for (const t of tasks) {
      if (t.ts + t.dur <= f.ts || t.ts >= next.ts) continue;
      // Nested tasks are inside their parent's time.
      if (t.ts < end) continue;
      us += Math.min(t.ts + t.dur, next.ts) - Math.max(t.ts, f.ts);
      end = t.ts + t.dur;
    }
    out.push(us / 1000);
  }
  return out;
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
    // Let the shuffle settle, then slide one piece beside the gap back and forth: the timer ticks
    // meanwhile. The cells come from one reading of the scene, so nothing but the taps reaches the
    // page while it is measured.
    await g.page.waitForTimeout(2000);
    const rest = (await g.scene()).dump.objects.filter((o) => o.rect && o.shown && new RegExp(`^${GRID}/\\d+$`).test(o.path));
    const xs = [...new Set(rest.map((o) => Math.round(o.rect[0])))].sort((a, b) => a - b);
    const ys = [...new Set(rest.map((o) => Math.round(o.rect[1])))].sort((a, b) => a - b);
    const side = xs.length, size = rest[0].rect[2];
    const at = (o) => [ys.indexOf(Math.round(o.rect[1])), xs.indexOf(Math.round(o.rect[0]))];
    // The gap is the last piece (named after the last cell).
    const gapPiece = rest.find((o) => o.path === `${GRID}/${side * side}`);
    if (!gapPiece) throw new Error('no gap on the board');
    const gap = at(gapPiece);
    const beside = rest.find((o) => Math.abs(at(o)[0] - gap[0]) + Math.abs(at(o)[1] - gap[1]) === 1);
    const k = await g.page.evaluate(() => document.getElementById('screen').clientWidth) / scene.width;
    const centreOf = ([r, c]) => [(xs[c] + size / 2) * k, (ys[r] + size / 2) * k];
    let here = at(beside), there = gap;
    const start = await g.page.evaluate(() => performance.now());
    const browser = browserOf(chrome);
    await browser.startTracing(g.page, {categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline']});
    for (let i = 0; i < slides; i++) {
      const [x, y] = centreOf(here);
      await g.tap(x, y);
      [here, there] = [there, here];
      await g.page.waitForTimeout(500);
    }
    const slid = slides;
    const trace = JSON.parse((await browser.stopTracing()).toString());
    const whole = mainThreadPerFrame(trace.traceEvents || trace);
    // The frames that drew something: the callback during which the frame was shown.
    const [times, shown] = await g.page.evaluate((a) => [window.__frameTimes.filter((f) => f[0] >= a),
                                                          window.puzzles.framesShown ? window.puzzles.framesShown(a) : null], start);
    const drawn = [];
    let j = 0;
    for (const [t0, d, drew] of times) {
      if (!drew) continue;
      // The share the frame drew, from the frame log (-1 for a build without one).
      while (shown && j < shown.length && shown[j][0] < t0) ++j;
      drawn.push([d, shown && j < shown.length && shown[j][0] <= t0 + d ? shown[j][1] : -1]);
    }
    const ms = drawn.map((f) => f[0]);
    const shares = drawn.map((f) => f[1]);
    return {
      slides: slid,
      // Each drawn frame's whole main-thread time, from its animation frame to the next: the
      // callback, style, layout, paint and the canvas's raster, timer ticks included.
      whole: {frames: whole.length, median: percentile(whole, 0.5), p90: percentile(whole, 0.9),
              max: whole.length ? Math.max(...whole) : 0},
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
      console.log(`main-thread time of a drawn frame while a piece slides, 1x (all its tasks, from the trace): median ` +
                  `${f.whole.median.toFixed(2)} ms, p90 ${f.whole.p90.toFixed(2)}, max ${f.whole.max.toFixed(2)} (${f.whole.frames} frames)`);
      console.log(`  of which the animation frame's callback: median ${f.median.toFixed(2)} ms, ` +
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
