#pragma once
#include <string>
#include <vector>

#include "combtrail/bee.h"
#include "combtrail/game_manager.h"
#include "combtrail/rules/directions.h"
#include "game_fixture/game_fixture.h"

// Combtrail for tests: the game through its module, on the shipped levels or on a level text of the
// test's own, played by taps on the arrows.
class CombtrailFixture : public GameFixture {
protected:
    CombtrailFixture();

    // The play screen on `level`; `levels` empty: the shipped level text.
    void StartPlay(int level, const std::string& levels = "");
    // The whole game from its menu; `levels` empty: the shipped level text.
    void StartGame(const std::string& levels = "");

    Combtrail::GameManager* gm();
    Combtrail::Bee* bee();
    // Taps the arrow of direction d (shown or not: a hidden arrow has no rectangle and the tap fails).
    bool TapArrow(Combtrail::Directions d);
    // Runs until the bee is idle (at most 10 s), then one more frame.
    void Settle();
    // Clips played since the last call.
    std::vector<std::string> Played();
    // The directions whose arrows are shown, in value order.
    std::vector<Combtrail::Directions> ShownArrows();
    // The status of grid tile (row, col) of the 5 x 8 board.
    int Status(int row, int col);

};

// A level line of the game's format from its five rows of eight tokens.
std::string LevelLine(const std::vector<std::string>& rows, int start, const std::string& solution);
