// Tileshift's play for the browser tests: the first picture, whatever its shuffle, solved by taps.
// The board is read from the scene's dump (each piece is named after the cell it belongs in; the
// gap is the last), solved by a breadth-first search, and each move tapped as a finger would.
'use strict';
const assert = require('node:assert/strict');

// Cells of the board's pieces, from their places on the screen: {name: index}, row by row.
function board(scene, grid) {
  const pieces = scene.dump.objects.filter((o) => new RegExp(`^${grid}/\\d+$`).test(o.path) && o.rect);
  const xs = [...new Set(pieces.map((p) => Math.round(p.rect[0])))].sort((a, b) => a - b);
  const ys = [...new Set(pieces.map((p) => Math.round(p.rect[1])))].sort((a, b) => a - b);
  const near = (list, v) => list.reduce((best, x, i) => (Math.abs(x - v) < Math.abs(list[best] - v) ? i : best), 0);
  const side = Math.round(Math.sqrt(pieces.length));
  if (xs.length !== side || ys.length !== side) return null;  // pieces still on their way
  const cells = {};
  for (const p of pieces) cells[p.path.split('/')[1]] = near(ys, p.rect[1]) * side + near(xs, p.rect[0]);
  return {cells, side};
}

// The pieces to tap, in order, from a state (state[cell] = the number of the piece there).
function solve(state, side) {
  const goal = state.map((_, i) => i + 1).join(',');
  const gapPiece = side * side;
  const seen = new Map([[state.join(','), null]]);
  const queue = [state];
  for (let head = 0; head < queue.length; head++) {
    const s = queue[head];
    const key = s.join(',');
    if (key === goal) {
      const taps = [];
      for (let k = key; seen.get(k); k = seen.get(k).from) taps.unshift(seen.get(k).piece);
      return taps;
    }
    const gap = s.indexOf(gapPiece);
    const r = Math.floor(gap / side), c = gap % side;
    for (const [dr, dc] of [[-1, 0], [1, 0], [0, -1], [0, 1]]) {
      const nr = r + dr, nc = c + dc;
      if (nr < 0 || nc < 0 || nr >= side || nc >= side) continue;
      const next = s.slice();
      next[gap] = s[nr * side + nc];
      next[nr * side + nc] = gapPiece;
      const nk = next.join(',');
      if (seen.has(nk)) continue;
      seen.set(nk, {from: key, piece: s[nr * side + nc]});
      queue.push(next);
    }
  }
  throw new Error('the board cannot be solved: ' + state.join(','));
}

// The board of the first picture once its pieces are at rest, as "piece@cell,...".
async function restingBoard(g) {
  const scene = await g.waitFor((s) => board(s, 'Grid3') !== null, 'the board at rest', 10000);
  const {cells} = board(scene, 'Grid3');
  return Object.keys(cells).sort().map((p) => `${p}@${cells[p]}`).join(',');
}

module.exports = {
  board,
  restingBoard,

  async reachPlay(g) {
    await g.tapObject('Canvas/MainMenu/PlayBtn');
    await g.tapObject('Canvas/LevelSelection/Content/1');
    await g.waitShown('BoardBacking');
  },

  async playLevel(g) {
    await g.tapObject('Canvas/MainMenu/PlayBtn');
    await g.tapObject('Canvas/LevelSelection/Content/1');
    let scene = await g.waitShown('BoardBacking');
    const grid = 'Grid3';
    scene = await g.waitFor((s) => board(s, grid) !== null, 'the board at rest', 10000);
    const {cells, side} = board(scene, grid);
    const state = new Array(side * side);
    for (const [name, cell] of Object.entries(cells)) state[cell] = Number(name);
    const taps = solve(state, side);
    let now = cells;
    for (const piece of taps) {
      const before = now[piece];
      await g.tapObject(`${grid}/${piece}`);
      const moved = await g.waitFor((sc) => { const b = board(sc, grid); return b && b.cells[piece] !== before; },
                                    `piece ${piece} to slide`, 5000);
      now = board(moved, grid).cells;
    }
    await g.waitShown('Canvas/CongratsUI', 10000);
    const keys = await g.page.evaluate(() => Object.keys(localStorage));
    assert.ok(keys.includes('tileshift/high_score1'), keys.join(' '));
  },
};
