// Heistgrid's play for the browser tests: level 1 from the home screen, won by one swipe of the
// thief, as a new player would do it with a finger.
'use strict';
const assert = require('node:assert/strict');

module.exports = {
  // From the first screen to a level on the board, for the screen checks.
  async reachPlay(g) {
    await g.tapObject('Canvas/PlayBtn');
    await g.tapObject('Canvas/DifficultyPanel/Panel/HardBtn');
    await g.waitText('Canvas/DifficultyTitle', 'HARD');
    await g.tapObject('Canvas/Content/1');
    await g.tapObject('Canvas/LoaderPanel/ContinueBtn');
    await g.waitShown('Thief');
  },

  async playLevel(g) {
    await g.tapObject('Canvas/PlayBtn');
    await g.tapObject('Canvas/DifficultyPanel/Panel/EasyBtn');
    await g.waitText('Canvas/DifficultyTitle', 'EASY');
    await g.tapObject('Canvas/Content/1');
    await g.waitText('Canvas/LoaderPanel/LevelNo', 'Level:1');
    await g.tapObject('Canvas/LoaderPanel/ContinueBtn');
    await g.waitShown('Demo/Hand');
    await g.swipeObject('Thief', 'up');
    const s = await g.waitShown('Canvas/GameWinPopup', 8000);
    const steps = s.dump.objects.find((o) => o.path === 'Canvas/GameWinPopup/Panel/YourScore');
    assert.equal(steps.text, '1 Steps');
    const stars = s.dump.objects.filter((o) => /^Canvas\/GameWinPopup\/Panel\/Stars\/Star\d$/.test(o.path));
    assert.equal(stars.length, 3);
    for (const star of stars) assert.equal(star.image, 'sprites/ui/star_filled.svg', star.path);
  },
};
