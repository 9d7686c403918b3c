#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture/game_fixture.h"

class GameScript;

// Tileshift for tests: the game through its module, played through touches and keys like a finger
// would. The board is read back from the scene dump: each tile shows one piece of the picture (its
// region says which), at its place on the screen.
class TileshiftFixture : public GameFixture {
protected:
    struct Board {
        int size = 0;
        std::vector<int> cells;  // piece numbers 1 to n - 1 in cell order, -1 for the empty cell
        float left = 0, top = 0, pitch = 0;  // cell centres on the screen, reference pixels from the top left
    };

    TileshiftFixture();

    // The game from its menu, settled for two frames.
    void Start();
    // From the menu: play, then the cell of `level`; waits until the tiles have settled.
    void OpenLevel(int level);
    void Settle(int frames = 40) { runner->RunFrames(frames); }

    Board ReadBoard();
    void TapCell(const Board& board, int cell);
    // Reads the board, solves it and plays the solution by taps; the picture is then complete.
    // With `holdBack`, the last tap is left out and returned (-1 when the board was already solved).
    int SolveByTaps(bool holdBack = false);

    GameScript* game();
    int Events(const std::string& parameter, const std::string& value);
};
