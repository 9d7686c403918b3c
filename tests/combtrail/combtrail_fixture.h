#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combtrail/bee.h"
#include "combtrail/game_manager.h"
#include "combtrail/rules/directions.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"

// A headless game of Combtrail for tests: the shipped levels or a level text of the test's own
// (written to a temporary file), a memory store that can be filled before the first screen, and
// input that goes in as touches.
class CombtrailFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // The play screen alone on `level`; `levels` empty: the shipped level text.
    void StartPlay(int level, const std::string& levels = "");
    // The whole screen list (menu first); `levels` empty: the shipped level text.
    void StartGame(const std::string& levels = "");
    engine::MemoryStore& Prefill() { return *prefill_; }
    engine::Store& store() { return runner->host().store(); }

    Combtrail::GameManager* gm();
    Combtrail::Bee* bee();
    // Taps the arrow of direction d (shown or not: a hidden arrow has no rectangle and the tap fails).
    bool TapArrow(Combtrail::Directions d);
    // Runs until the bee is idle (at most 10 s), then one more frame.
    void Settle();
    bool Shown(const std::string& path);
    std::string TextOf(const std::string& path);
    // Clips played since the last call.
    std::vector<std::string> Played();
    // The directions whose arrows are shown, in value order.
    std::vector<Combtrail::Directions> ShownArrows();
    // The status of grid tile (row, col) of the 5 x 8 board.
    int Status(int row, int col);

    std::unique_ptr<engine::HeadlessRunner> runner;
    std::filesystem::path levelsFile;

private:
    void Start(std::vector<engine::ScreenDef> screens, const std::string& levels);
    std::unique_ptr<engine::MemoryStore> prefill_ = std::make_unique<engine::MemoryStore>();
};

// A level line of the game's format from its five rows of eight tokens.
std::string LevelLine(const std::vector<std::string>& rows, int start, const std::string& solution);
