// Debian's chromium driven by playwright-core, a phone's viewport with touch, and the game on the
// page: where its objects are (from the scene's dump) and touches on them through the browser's
// own touch input.
'use strict';
const {execFileSync} = require('child_process');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../../web/serve.js');

const SITE = path.resolve(__dirname, '../..', process.env.WEB_BUILD_DIR || 'build-web', 'site');

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (bash scripts/setup.sh installs it)');
}

// Each launch gets a new empty profile folder from playwright, removed when the browser closes.
async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // The sandbox stays on, except for root, where chromium cannot start with it (playwright then
  // passes --no-sandbox itself).
  const root = process.getuid?.() === 0;
  const browser = await chromium.launch({executablePath: chromiumPath(), args, chromiumSandbox: !root});
  return {browser, close: () => browser.close()};
}

// A phone: 390 x 844 CSS pixels at 3 device pixels each, touch, portrait.
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async open(context, url) {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    const cdp = await context.newCDPSession(page);
    const g = new Game(page, cdp);
    g.errors = errors;
    await page.goto(url);
    await g.waitFor(() => true, 'the first frame', 20000);
    return g;
  }

  async reload() {
    await this.page.reload();
    await this.waitFor(() => true, 'the first frame after reloading', 20000);
  }

  async scene() {
    return this.page.evaluate(() => (window.puzzles && window.puzzles.firstFrameAt() > 0 ? window.puzzles.scene() : null));
  }

  // The dump's entry for an object path, or undefined.
  async object(p) {
    const s = await this.scene();
    return s && s.dump.objects.find((o) => o.path === p);
  }

  // Waits until `test(scene)` holds for the scene, polling; fails naming `what`.
  async waitFor(test, what, timeout = 10000) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
      last = await this.scene();
      if (last && test(last)) return last;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}` + (this.errors.length ? `; page errors: ${this.errors.join(' | ')}` : ''));
      await this.page.waitForTimeout(50);
    }
  }

  async waitShown(p, timeout) {
    return this.waitFor((s) => s.dump.objects.some((o) => o.path === p && o.shown && o.rect), `${p} to be shown`, timeout);
  }

  async waitHidden(p, timeout) {
    return this.waitFor((s) => !s.dump.objects.some((o) => o.path === p && o.shown), `${p} to be hidden`, timeout);
  }

  async waitText(p, text, timeout) {
    return this.waitFor((s) => s.dump.objects.some((o) => o.path === p && o.text === text), `${p} to read "${text}"`, timeout);
  }

  // The centre of a shown object in CSS pixels.
  async centre(p) {
    const s = await this.waitShown(p);
    const o = s.dump.objects.find((x) => x.path === p && x.shown && x.rect);
    const vw = await this.page.evaluate(() => document.getElementById('screen').clientWidth);
    const k = vw / s.width;
    return {x: (o.rect[0] + o.rect[2] / 2) * k, y: (o.rect[1] + o.rect[3] / 2) * k, perRef: k};
  }

  async touch(type, x, y) {
    const points = type === 'touchEnd' ? [] : [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', x, y);
    await this.page.waitForTimeout(60);
  }

  async tapObject(p) {
    const c = await this.centre(p);
    await this.tap(c.x, c.y);
  }

  // A finger from the object's centre 200 reference pixels up, down, left or right over 0.2 s.
  async swipeObject(p, direction, distance = 200) {
    const c = await this.centre(p);
    const d = {up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0]}[direction];
    await this.touch('touchStart', c.x, c.y);
    const steps = 8;
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout(25);
      await this.touch('touchMove', c.x + d[0] * distance * c.perRef * i / steps, c.y + d[1] * distance * c.perRef * i / steps);
    }
    await this.touch('touchEnd', 0, 0);
    await this.page.waitForTimeout(60);
  }
}

module.exports = {SITE, PHONE, launch, serve, Game};
