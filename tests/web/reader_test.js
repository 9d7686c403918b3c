// The page for a screen reader: the canvas's name follows the screen, and the polite live region
// reads out the focused button, a win with its stars and the popup that follows. Played by keys.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {SITE, PHONE, launch, serve, Game} = require('./browser.js');

let server, base, chrome;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'puzzles.wasm')), `no web build in ${SITE}: run bash scripts/web_build.sh`);
  server = await serve(SITE, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  chrome = await launch();
});

after(async () => {
  if (chrome) await chrome.close();
  if (server) server.close();
});

async function said(g) {
  return g.page.evaluate(() => document.getElementById('said').textContent);
}

async function waitSaid(g, pattern, what) {
  const end = Date.now() + 10000;
  let last = '';
  while (Date.now() < end) {
    last = await said(g);
    if (pattern.test(last)) return last;
    await g.page.waitForTimeout(50);
  }
  assert.fail(`the live region never said ${what}; it last said "${last}"`);
}

test('Heistgrid by keys: the canvas is named after the screen and a win is read out', async () => {
  const context = await chrome.browser.newContext(PHONE);
  const g = await Game.open(context, base + 'play.html?game=heistgrid');
  const region = await g.page.evaluate(() => {
    const r = document.getElementById('said');
    return [r.getAttribute('role'), r.getAttribute('aria-live')];
  });
  assert.deepEqual(region, ['status', 'polite']);
  const k = g.page.keyboard;
  await k.press('Tab');
  await waitSaid(g, /^PLAY, button$/, 'the focused Play button');
  await k.press('Enter');
  await g.waitShown('Canvas/DifficultyPanel');
  await waitSaid(g, /CHOOSE\. Buttons: .*EASY, MEDIUM, HARD/, 'the popup with its buttons');
  await k.press('Tab');
  await k.press('Enter');
  await g.waitText('Canvas/DifficultyTitle', 'EASY');
  await k.press('Tab');
  await k.press('Enter');
  await g.waitShown('Canvas/LoaderPanel/ContinueBtn', 8000);
  await k.press('Enter');
  await g.waitShown('Demo/Hand');
  const name = () => g.page.evaluate(() => document.getElementById('screen').getAttribute('aria-label'));
  assert.equal(await name(), 'Heistgrid, level 1, 0 steps of 1');
  await k.press('ArrowUp');
  await waitSaid(g, /^Level 1 won with 3 stars in 1 step\.$/, 'the win with its stars');
  assert.equal(await name(), 'Heistgrid, level 1, 1 step of 1');
  await g.waitShown('Canvas/GameWinPopup', 8000);
  await waitSaid(g, /^LEVEL CLEARED!.*Buttons: NEXT, REPLAY, LEVELS\.$/, 'the win popup');
  assert.deepEqual(g.errors, []);
  await context.close();
});
