// The web build in a real browser: Debian's chromium, a phone's viewport and touch. Run with
// `node --test tests/web/` after scripts/web_build.sh.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {SITE, PHONE, launch, serve, Game} = require('./browser.js');

const offline = {on: false};
let server, base, chrome;

// The games of this build, as its start page links them.
function gamesOfTheBuild() {
  const index = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  return [...index.matchAll(/play\.html\?game=([a-z]+)/g)].map((m) => m[1]);
}

function playOf(game) {
  const file = path.join(__dirname, 'plays', `${game}.js`);
  assert.ok(fs.existsSync(file), `${game} is in the build but has no play in tests/web/plays/${game}.js`);
  return require(file);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'puzzles.wasm')), `no web build in ${SITE}: run bash scripts/web_build.sh`);
  server = await serve(SITE, 0, offline);
  base = `http://127.0.0.1:${server.address().port}/`;
  chrome = await launch();
});

after(async () => {
  if (chrome) await chrome.close();
  if (server) server.close();
});

test('the start page links every game of the build', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(base);
  const links = await page.$$eval('a', (as) => as.map((a) => a.getAttribute('href')));
  assert.deepEqual(links, gamesOfTheBuild().map((g) => `play.html?game=${g}`));
  assert.ok(links.includes('play.html?game=heistgrid'));
  const manifest = await (await page.request.get(base + 'manifest.webmanifest')).json();
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  for (const icon of manifest.icons) assert.equal((await page.request.get(base + icon.src)).status(), 200, icon.src);
  // The browser's own word on whether the game's page can be installed.
  await page.goto(base + 'play.html?game=heistgrid');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  // A test browser's context is a private one, which the browser says of itself; nothing else may be said.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  // A page naming no game of the build says so.
  for (const name of ['nosuchgame', '..%2Fheistgrid']) {
    await page.goto(base + `play.html?game=${name}`);
    await page.waitForSelector('#message:not([hidden])', {timeout: 10000});
    assert.match(await page.textContent('#message'), /not in this build/);
  }
  await context.close();
});

test('a damaged or missing content pack: the page says which file and what is wrong', async () => {
  const pack = fs.readFileSync(path.join(SITE, 'content', 'heistgrid.pack'));
  const cases = [
    [{body: pack.subarray(0, pack.length - 100)}, /^The game cannot start: content\/heistgrid\.pack: cut short in \w+\/[\w/.]+$/],
    [{body: Buffer.from('<html>not found</html>')}, /^The game cannot start: content\/heistgrid\.pack: not a content pack$/],
    [{status: 500, body: 'down'}, /^The game cannot start: content\/heistgrid\.pack: HTTP 500$/],
  ];
  for (const [reply, message] of cases) {
    const context = await chrome.browser.newContext(PHONE);
    const page = await context.newPage();
    await page.route('**/content/heistgrid.pack', (route) => route.fulfill({contentType: 'application/octet-stream', ...reply}));
    await page.goto(base + 'play.html?game=heistgrid');
    await page.waitForSelector('#message:not([hidden])', {timeout: 20000});
    assert.match(await page.textContent('#message'), message);
    await context.close();
  }
});

// One context for the next three: the progress and the offline copy live in it, as on one phone.
let phone;

test('Heistgrid: level 1 is won by touch swipes', async () => {
  phone = await chrome.browser.newContext(PHONE);
  const music = new Promise((resolve) => phone.on('request', (r) => { if (/\/audio\/music_/.test(r.url())) resolve(r); }));
  const g = await Game.open(phone, base + 'play.html?game=heistgrid');
  // The music is not part of what the first frame waits for: it is asked for after it.
  await music;
  const [firstFrame, musicAsked] = await g.page.evaluate(() => [window.puzzles.firstFrameAt(), window.puzzles.musicAskedAt()]);
  assert.ok(musicAsked >= firstFrame, `music asked for ${firstFrame - musicAsked} ms before the first frame`);
  const canvas = await g.page.evaluate(() => [screen.width, document.getElementById('screen').width, document.getElementById('screen').height]);
  assert.deepEqual(canvas.slice(1), [1170, 2532], 'the canvas has the screen\'s device pixels');
  await playOf('heistgrid').playLevel(g);
  assert.deepEqual(g.errors, []);
  await g.page.close();
});

test('Heistgrid: a reload finds the stars and the unlock kept', async () => {
  const g = await Game.open(phone, base + 'play.html?game=heistgrid');
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  const s = await g.waitShown('Canvas/Content/1/stars');
  const image = (p) => s.dump.objects.find((o) => o.path === p).image;
  for (let i = 1; i <= 3; i++) assert.equal(image(`Canvas/Content/1/stars/Star${i}`), 'sprites/ui/star_filled.svg');
  assert.equal(image('Canvas/Content/2'), 'sprites/ui/level_unlocked.svg');
  assert.equal(image('Canvas/Content/3'), 'sprites/ui/level_locked.svg');
  // Under the game's own name, so no other game of the site sees them.
  const keys = await g.page.evaluate(() => Object.keys(localStorage));
  assert.ok(keys.includes('heistgrid/stars_got1'), keys.join(' '));
  assert.ok(keys.every((k) => k.startsWith('heistgrid/')), keys.join(' '));
  await g.page.close();
});

test('Heistgrid: with the network gone, a reload still plays', async () => {
  const g = await Game.open(phone, base + 'play.html?game=heistgrid');
  // The service worker keeps the module and this game's content once the page has used them.
  await g.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const want = ['/play.html', '/play.js', '/puzzles.js', '/puzzles.wasm', '/content/heistgrid.pack'];
    for (let i = 0; i < 100; i++) {
      const names = await caches.keys();
      const paths = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
      if (want.every((w) => paths.includes(w))) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('the game was not kept for playing offline');
  });
  offline.on = true;
  await phone.setOffline(true);
  try {
    await g.reload();
    await g.tapObject('Canvas/PlayBtn');
    await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
    await g.tapObject('Canvas/Content/2');
    await g.waitText('Canvas/LoaderPanel/LevelNo', 'Level:2');
    await g.tapObject('Canvas/LoaderPanel/ContinueBtn');
    await g.waitShown('Thief');
  } finally {
    offline.on = false;
    await phone.setOffline(false);
  }
  await phone.close();
});

test('every other game of the build plays a level', async (t) => {
  const others = gamesOfTheBuild().filter((g) => g !== 'heistgrid');
  if (others.length === 0) t.diagnostic('Heistgrid is the only game of this build');
  for (const game of others) {
    await t.test(game, async () => {
      const context = await chrome.browser.newContext(PHONE);
      const g = await Game.open(context, base + `play.html?game=${game}`);
      await playOf(game).playLevel(g);
      assert.deepEqual(g.errors, []);
      const keys = await g.page.evaluate(() => Object.keys(localStorage));
      assert.ok(keys.every((k) => k.startsWith(game + '/')), keys.join(' '));
      await context.close();
    });
  }
});

test('Tileshift deals another board at each load and at each shuffle', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const play = playOf('tileshift');
  const g = await Game.open(context, base + 'play.html?game=tileshift');
  const deals = [];
  for (let load = 0; load < 2; load++) {
    if (load) await g.reload();
    await play.reachPlay(g);
    await g.page.waitForTimeout(1500);  // the opening glide
    const dealt = await play.restingBoard(g);
    await g.tapObject('Canvas/TopBar/ShuffleBtn');
    await g.page.waitForTimeout(1500);
    deals.push({dealt, shuffled: await play.restingBoard(g)});
  }
  // Random deals of a 3 x 3 board: the same one twice would come about once in many thousand loads.
  assert.notEqual(deals[1].dealt, deals[0].dealt, 'the second load dealt the board of the first');
  assert.notEqual(deals[1].shuffled, deals[0].shuffled, 'the second load\'s shuffle dealt the board of the first\'s');
  assert.deepEqual(g.errors, []);
  await context.close();
});

test('a screen where nothing moves draws no frame', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.waitText('Canvas/DifficultyTitle', 'EASY');
  await g.page.waitForTimeout(500);
  const before = await g.page.evaluate(() => window.puzzles.framesDrawn());
  await g.page.waitForTimeout(1000);
  const after = await g.page.evaluate(() => window.puzzles.framesDrawn());
  assert.equal(after - before, 0);
  // A touch that changes the screen draws again.
  await g.tapObject('Canvas/BackBtn');
  await g.waitShown('Canvas/PlayBtn');
  assert.ok((await g.page.evaluate(() => window.puzzles.framesDrawn())) > after);
  await context.close();
});

test('a landscape phone: what a win draws stays inside the frame, the bars beside it untouched', async () => {
  // 844 x 390 at 3x: the frame stands in the middle of the canvas with a bar on either side. A win's
  // popup and its animations change areas that reach past the frame's edge; none is drawn in a bar.
  const context = await chrome.browser.newContext({...PHONE, viewport: {width: 844, height: 390}});
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  // The frame is centred: object centres in CSS pixels need its offset.
  g.centre = async function(p) {
    const s = await this.waitShown(p);
    const o = s.dump.objects.find((x) => x.path === p && x.shown && x.rect);
    const [cw, ch] = await this.page.evaluate(() => [document.getElementById('screen').clientWidth,
                                                     document.getElementById('screen').clientHeight]);
    const k = Math.min(cw / s.width, ch / s.height);
    return {x: (cw - s.width * k) / 2 + (o.rect[0] + o.rect[2] / 2) * k,
            y: (ch - s.height * k) / 2 + (o.rect[1] + o.rect[3] / 2) * k, perRef: k};
  };
  // Every third pixel of both bars, as numbers, from the canvas itself.
  const bars = () => g.page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const frame = c.height * 1080 / window.puzzles.scene().height;
    const left = Math.floor((c.width - frame) / 2) - 2, right = Math.ceil((c.width + frame) / 2) + 2;
    const out = [];
    for (let y = 0; y < c.height; y += 3)
      for (let x = 0; x < c.width; x += 3)
        if (x < left || x > right) out.push(d[(y * c.width + x) * 4], d[(y * c.width + x) * 4 + 1], d[(y * c.width + x) * 4 + 2]);
    return out;
  });
  // The bars show the play screen's backdrop once its level is on the board; the win changes none of it.
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.waitText('Canvas/DifficultyTitle', 'EASY');
  await g.tapObject('Canvas/Content/1');
  await g.tapObject('Canvas/LoaderPanel/ContinueBtn');
  await g.waitShown('Demo/Hand');
  await g.page.waitForTimeout(500);
  const before = await bars();
  assert.ok(before.length > 1000, 'the canvas has bars beside the frame');
  await g.swipeObject('Thief', 'up');
  await g.waitShown('Canvas/GameWinPopup', 8000);
  await g.page.waitForTimeout(2500);
  const afterWin = await bars();
  let changed = 0;
  for (let i = 0; i < before.length; i++) changed += before[i] !== afterWin[i];
  assert.equal(changed, 0, `${changed} colour values of the bars changed with the win`);
  await context.close();
});

test('every screen of every game fills phones from 4:3 to 21:9', async () => {
  const shots = path.resolve(SITE, '..', 'screens');
  fs.mkdirSync(shots, {recursive: true});
  for (const game of gamesOfTheBuild()) {
    const play = playOf(game);
    for (const [w, h] of [[390, 844], [360, 800], [768, 1024], [1080, 1920]]) {
      const context = await chrome.browser.newContext({...PHONE, viewport: {width: w, height: h}, deviceScaleFactor: w >= 768 ? 1 : 3});
      const g = await Game.open(context, base + `play.html?game=${game}`);
      const check = async (name) => {
        await g.page.waitForTimeout(300);
        const s = await g.scene();
        const where = `${game} ${name} at ${w} x ${h}`;
        assert.equal(s.height, Math.round(1080 * h / w), `${where}: the reference height follows the aspect`);
        // A background covers the whole screen: no bars.
        const backgrounds = s.dump.objects.filter((o) => o.shown && o.rect && /(^|\/)Background$/.test(o.path));
        assert.ok(backgrounds.length > 0, `${where} has a background`);
        for (const bg of backgrounds) {
          const [x, y, bw, bh] = bg.rect;
          assert.ok(x <= 0.5 && y <= 0.5 && x + bw >= 1079.5 && y + bh >= s.height - 0.5, `${where}: ${bg.path} covers the screen`);
        }
        // Every shown button lies on the screen.
        for (const o of s.dump.objects.filter((x) => x.shown && x.rect && x.components.includes('Button'))) {
          const [x, y, bw, bh] = o.rect;
          assert.ok(x >= -0.5 && y >= -0.5 && x + bw <= 1080.5 && y + bh <= s.height + 0.5, `${where}: ${o.path} is on the screen`);
        }
        await g.page.screenshot({path: path.join(shots, `${game}_${name}_${w}x${h}.png`)});
      };
      await check('first');
      await play.reachPlay(g);
      await check('play');
      assert.deepEqual(g.errors, []);
      await context.close();
    }
  }
});

test('a landscape page shows the frame between bars of the screen\'s own backdrop', async () => {
  const context = await chrome.browser.newContext({...PHONE, viewport: {width: 844, height: 390}, deviceScaleFactor: 1});
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.waitShown('Canvas/PlayBtn');
  await g.page.waitForTimeout(300);
  // A pixel near each side of the page, in the bars, and one in the middle of the frame.
  const [left, right] = await g.page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const ctx = canvas.getContext('2d');
    const at = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data);
    const y = Math.floor(canvas.height / 2);
    return [at(4, y), at(canvas.width - 5, y)];
  });
  for (const [side, p] of [['left', left], ['right', right]])
    assert.ok(p[0] + p[1] + p[2] > 30, `the ${side} bar shows the backdrop, not black: ${p}`);
  await g.page.screenshot({path: path.join(path.resolve(SITE, '..', 'screens'), 'heistgrid_landscape_844x390.png')});
  assert.deepEqual(g.errors, []);
  await context.close();
});

test('the store keeps its contract in local storage', async () => {
  // The store's unit tests, built for the browser, on a page of their own.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'puzzles-store-'));
  const build = path.resolve(SITE, '..');
  for (const f of ['store_tests.js', 'store_tests.wasm']) fs.copyFileSync(path.join(build, 'web', f), path.join(dir, f));
  fs.writeFileSync(path.join(dir, 'index.html'), `<!doctype html><script>
    var Module = {out: [], print: function (t) { Module.out.push(t); }, printErr: function (t) { Module.out.push(t); },
                  onExit: function (code) { window.exitCode = code; },};
    </script><script src="store_tests.js"></script>`);
  const own = await serve(dir, 0);
  const context = await chrome.browser.newContext();
  const page = await context.newPage();
  try {
    await page.goto(`http://127.0.0.1:${own.address().port}/`);
    await page.waitForFunction(() => window.exitCode !== undefined, null, {timeout: 60000});
    const [code, out] = await page.evaluate(() => [window.exitCode, Module.out.join('\n')]);
    for (const name of ['IntsRoundTripAndOverwrite', 'KindChangeReplacesTheValue', 'AwkwardKeysAndValuesRoundTrip'])
      assert.match(out, new RegExp(`\\[       OK \\] Stores/StoreTest\\.${name}/Web`), out);
    assert.match(out, /\[  PASSED  \] \d+ tests?\./, out);
    assert.equal(code, 0, out);
    const ran = out.match(/\[==========\] (\d+) tests? from/);
    assert.ok(ran && Number(ran[1]) >= 8, out);
  } finally {
    await context.close();
    own.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test('the browser\'s back is the back key, and quitting a game goes back to the start page', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.waitShown('Canvas/PlayBtn');
  await g.page.goBack();
  await g.waitShown('Canvas/QuitPopup');
  assert.match(g.page.url(), /play\.html\?game=heistgrid$/, 'the page stays');
  await g.tapObject('Canvas/QuitPopup/Panel/YesBtn');
  await g.page.waitForURL(base, {timeout: 10000});
  assert.ok(await g.page.$('a[href="play.html?game=heistgrid"]'));
  await context.close();
});

test('game time stands still while the page is hidden', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  const visibility = (state) => g.page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', {value: s, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  await g.tapObject('Canvas/Content/1');
  await g.waitText('Canvas/LoaderPanel/LevelNo', 'Level:1');
  // The loading bar takes one second of game time; hidden for two, it has not finished.
  await visibility('hidden');
  await g.page.waitForTimeout(2000);
  assert.equal((await g.object('Canvas/LoaderPanel/ContinueBtn')).shown, false);
  await visibility('visible');
  await g.waitShown('Canvas/LoaderPanel/ContinueBtn', 5000);
  await context.close();
});

test('Control + S hands the player a screenshot of the game', async () => {
  const context = await chrome.browser.newContext({...PHONE, acceptDownloads: true});
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.waitShown('Canvas/PlayBtn');
  // Keys go to the page that has the focus.
  await g.page.bringToFront();
  const download = g.page.waitForEvent('download', {timeout: 10000});
  // As a hand does it: Control held, S pressed, both held for a few frames.
  await g.page.keyboard.down('ControlLeft');
  await g.page.waitForTimeout(100);
  await g.page.keyboard.press('KeyS', {delay: 100});
  await g.page.waitForTimeout(100);
  await g.page.keyboard.up('ControlLeft');
  const file = await download;
  assert.match(file.suggestedFilename(), /^Screenshot_\d+\.png$/);
  const bytes = fs.readFileSync(await file.path());
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  assert.equal(bytes.readUInt32BE(16), 1170, 'the screenshot has the canvas\'s device pixels');
  await context.close();
});

test('a browser that refuses to keep the progress: the game says so once and plays on', async () => {
  const context = await chrome.browser.newContext(PHONE);
  await context.addInitScript(() => {
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await playOf('heistgrid').playLevel(g);
  // Within the run the win still counts: the level list shows the stars and the next level open.
  await g.tapObject('Canvas/GameWinPopup/Panel/LevelsBtn');
  const s = await g.waitShown('Canvas/Content/1/stars');
  assert.equal(s.dump.objects.find((o) => o.path === 'Canvas/Content/2').image, 'sprites/ui/level_unlocked.svg');
  const refused = g.errors.filter((e) => /refused to keep the progress/.test(e));
  assert.equal(refused.length, 1, g.errors.join(' | '));
  await context.close();
});

test('the settings are the site\'s own: kept over a reload, shared by the games, the system\'s motion wish first', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const panel = 'Canvas/SettingsPopup/Panel/';
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.tapObject('Canvas/SettingsBtn');
  await g.waitText(panel + 'SoundSwitch/Text', 'SOUND: ON');
  await g.waitText(panel + 'MotionSwitch/Text', 'REDUCED MOTION: OFF');
  // A phone's browser can vibrate: its switch is offered.
  await g.waitText(panel + 'VibrationSwitch/Text', 'VIBRATION: ON');
  await g.tapObject(panel + 'SoundSwitch');
  await g.waitText(panel + 'SoundSwitch/Text', 'SOUND: OFF');
  await g.tapObject(panel + 'VibrationSwitch');
  await g.waitText(panel + 'VibrationSwitch/Text', 'VIBRATION: OFF');
  const stored = await g.page.evaluate(() => [localStorage.getItem('settings.sound'), localStorage.getItem('settings.vibration')]);
  assert.deepEqual(stored, ['i:0', 'i:0']);

  await g.reload();
  await g.tapObject('Canvas/SettingsBtn');
  await g.waitText(panel + 'SoundSwitch/Text', 'SOUND: OFF');
  await g.waitText(panel + 'VibrationSwitch/Text', 'VIBRATION: OFF');
  await g.waitText(panel + 'MusicSwitch/Text', 'MUSIC: ON');
  assert.deepEqual(g.errors, []);
  await g.page.close();

  // Another game of the site reads the same settings.
  const others = gamesOfTheBuild().filter((name) => name !== 'heistgrid');
  if (others.includes('tileshift')) {
    const t = await Game.open(context, base + 'play.html?game=tileshift');
    await t.tapObject('Canvas/MainMenu/SettingsBtn');
    await t.waitText(panel + 'SoundSwitch/Text', 'SOUND: OFF');
    await t.page.close();
  }
  await context.close();

  // A system that asks for less motion: reduced motion is on until the player turns it off.
  const calm = await chrome.browser.newContext({...PHONE, reducedMotion: 'reduce'});
  const c = await Game.open(calm, base + 'play.html?game=heistgrid');
  await c.tapObject('Canvas/SettingsBtn');
  await c.waitText(panel + 'MotionSwitch/Text', 'REDUCED MOTION: ON');
  await c.tapObject(panel + 'MotionSwitch');
  await c.waitText(panel + 'MotionSwitch/Text', 'REDUCED MOTION: OFF');
  await c.reload();
  await c.tapObject('Canvas/SettingsBtn');
  await c.waitText(panel + 'MotionSwitch/Text', 'REDUCED MOTION: OFF');
  await calm.close();
});

test('the start page\'s settings are the games\' own', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(base);
  const panel = page.locator('#SettingsPopup');
  assert.equal(await panel.isHidden(), true);
  await page.tap('#SettingsBtn');
  assert.equal(await page.getAttribute('#SettingsBtn', 'aria-expanded'), 'true');
  assert.equal(await page.textContent('#SoundSwitch'), 'SOUND: ON');
  assert.equal(await page.textContent('#VibrationSwitch'), 'VIBRATION: ON');
  await page.tap('#SoundSwitch');
  assert.equal(await page.textContent('#SoundSwitch'), 'SOUND: OFF');
  assert.equal(await page.getAttribute('#SoundSwitch', 'aria-pressed'), 'false');
  await page.tap('#MusicSwitch');
  await page.tap('#MusicSwitch');
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('settings.sound'), localStorage.getItem('settings.music')]),
                   ['i:0', 'i:1']);
  await page.tap('#SettingsClose');
  assert.equal(await panel.isHidden(), true);
  await page.close();

  // The game reads what the start page chose.
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await g.tapObject('Canvas/SettingsBtn');
  await g.waitText('Canvas/SettingsPopup/Panel/SoundSwitch/Text', 'SOUND: OFF');
  await g.waitText('Canvas/SettingsPopup/Panel/MusicSwitch/Text', 'MUSIC: ON');
  await context.close();
});

test('a win vibrates once, briefly; taps do not, and vibration off keeps the phone still', async () => {
  const context = await chrome.browser.newContext(PHONE);
  // The page's vibration, recorded instead of felt.
  await context.addInitScript(() => {
    window.pulses = [];
    navigator.vibrate = (pattern) => { window.pulses.push(pattern); return true; };
  });
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  await playOf('heistgrid').playLevel(g);
  await g.page.waitForTimeout(300);
  assert.deepEqual(await g.page.evaluate(() => window.pulses), [60], 'one short pulse for the win, none for the taps before it');
  await g.page.close();

  const h = await Game.open(context, base + 'play.html?game=heistgrid');
  await h.tapObject('Canvas/SettingsBtn');
  await h.tapObject('Canvas/SettingsPopup/Panel/VibrationSwitch');
  await h.waitText('Canvas/SettingsPopup/Panel/VibrationSwitch/Text', 'VIBRATION: OFF');
  await h.tapObject('Canvas/SettingsPopup/Panel/DoneBtn');
  await h.waitHidden('Canvas/SettingsPopup');
  await playOf('heistgrid').playLevel(h);
  await h.page.waitForTimeout(300);
  assert.deepEqual(await h.page.evaluate(() => window.pulses), []);
  await context.close();
});

test('with local storage full, the progress is kept and saved once there is room', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  // Another page of the site took all the room there is.
  const filled = await g.page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20), n = 0;
    for (;;) {
      try {
        localStorage.setItem(`other/${n}`, chunk);
        n++;
      } catch (e) {
        if (chunk.length <= 8) return n;
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
  });
  assert.ok(filled > 0);
  await playOf('heistgrid').playLevel(g);
  // The player is told once, on the screen, and the win counts for this page.
  const told = await g.waitShown('SaveNotice/Bar/Message');
  assert.match(told.dump.objects.find((o) => o.path === 'SaveNotice/Bar/Message').text, /^Progress cannot be saved: /);
  assert.equal(g.errors.filter((e) => /refused to keep the progress/.test(e)).length, 1, g.errors.join(' | '));
  const stored = () => g.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('heistgrid/')));
  for (const key of ['heistgrid/stars_got1', 'heistgrid/level_status2', 'heistgrid/high_score1'])
    assert.ok(!(await stored()).includes(key), `${key} was stored with no room`);
  // Room again: the next save (choosing a level) writes everything not yet stored.
  await g.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('other/')).forEach((k) => localStorage.removeItem(k)));
  await g.tapObject('Canvas/GameWinPopup/Panel/LevelsBtn');
  await g.waitShown('Canvas/Content/1/stars');
  await g.tapObject('Canvas/Content/2');
  await g.waitText('Canvas/LoaderPanel/LevelNo', 'Level:2');
  await g.reload();
  const keys = await stored();
  for (const key of ['heistgrid/stars_got1', 'heistgrid/level_status2', 'heistgrid/high_score1']) assert.ok(keys.includes(key), keys.join(' '));
  await g.tapObject('Canvas/PlayBtn');
  await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
  const s = await g.waitShown('Canvas/Content/1/stars');
  assert.equal(s.dump.objects.find((o) => o.path === 'Canvas/Content/2').image, 'sprites/ui/level_unlocked.svg');
  await context.close();
});
