// Combtrail's play for the browser tests: past the instructions to level 1, won with the tutorial's
// two arrows, touched as a finger would.
'use strict';
const assert = require('node:assert/strict');

module.exports = {
  async reachPlay(g) {
    await g.tapObject('Canvas/InstructionsPopup/Panel/OkBtn');
    await g.waitHidden('Canvas/InstructionsPopup');
    await g.tapObject('Canvas/WelcomePanel/PlayBtn');
    await g.tapObject('Canvas/LevelSelectionPanel/LevelBoard/Levels/1');
    await g.waitText('Canvas/LevelTitle', 'LEVEL 1');
  },

  async playLevel(g) {
    await g.tapObject('Canvas/InstructionsPopup/Panel/OkBtn');
    await g.waitHidden('Canvas/InstructionsPopup');
    await g.tapObject('Canvas/WelcomePanel/PlayBtn');
    await g.tapObject('Canvas/LevelSelectionPanel/LevelBoard/Levels/1');
    await g.waitText('Canvas/LevelTitle', 'LEVEL 1');
    await g.waitShown('Arrows/BottomLeft/Highlighter');
    await g.tapObject('Arrows/BottomLeft');
    await g.waitShown('Arrows/Right/Highlighter', 8000);
    await g.tapObject('Arrows/Right');
    await g.waitShown('Canvas/GameWinPopup', 10000);
    const s = await g.waitText('Canvas/TopBar/HoneyBox/HoneyCount', '10');
    assert.ok(s.dump.objects.some((o) => o.path === 'Canvas/GameWinPopup/Panel/WinText' && /10 honey/.test(o.text)));
  },
};
