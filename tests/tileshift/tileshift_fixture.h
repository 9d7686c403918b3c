#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"

class GameScript;

// A headless Tileshift from its menu screen, with a store that can be filled before it starts, played
// through touches and keys like a finger would. The board is read back from the scene dump: each
// tile shows one piece of the picture (its region says which), at its place on the screen.
class TileshiftFixture : public ::testing::Test {
protected:
    struct Board {
        int size = 0;
        std::vector<int> cells;  // piece numbers 1 to n - 1 in cell order, -1 for the empty cell
        float left = 0, top = 0, pitch = 0;  // cell centres on the screen, reference pixels from the top left
    };

    void SetUp() override;
    void TearDown() override;

    engine::MemoryStore& Prefill() { return *prefill_; }
    engine::Store& store() { return runner->host().store(); }
    engine::Engine& engine() { return runner->engine(); }
    void Start();
    // The play screen alone, on `level` (as the level selection would have stored it).
    void StartPlay(int level);
    // From the menu: play, then the cell of `level`; waits until the tiles have settled.
    void OpenLevel(int level);
    void Settle(int frames = 40) { runner->RunFrames(frames); }

    Board ReadBoard();
    void TapCell(const Board& board, int cell);
    // Reads the board, solves it and plays the solution by taps; the picture is then complete.
    // With `holdBack`, the last tap is left out and returned (-1 when the board was already solved).
    int SolveByTaps(bool holdBack = false);

    GameScript* game();
    std::string TextOf(const std::string& path);
    std::string ImageOf(const std::string& path);
    bool Shown(const std::string& path);
    int Events(const std::string& parameter, const std::string& value);

    std::unique_ptr<engine::HeadlessRunner> runner;

private:
    std::unique_ptr<engine::MemoryStore> prefill_ = std::make_unique<engine::MemoryStore>();
};
