#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "heistgrid/character.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/rules/directions.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"

// A headless game of Heistgrid for tests: its own level text (written to a temporary file), a memory
// store that can be filled before the first screen, and input that goes in as touches.
class PlayFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the play screen (or the whole screen list) on `level` of the given level text.
    void StartPlay(const std::string& levels, int level);
    void StartScreens(std::vector<engine::ScreenDef> screens, const std::string& levels = "");
    engine::MemoryStore& Prefill() { return *prefill_; }
    engine::Store& store() { return runner->host().store(); }

    // Waits out the loading bar and presses the continue button.
    void Continue();
    // The character standing on (row, col), or null.
    Character* At(int row, int col);
    Character* Thief();
    // A swipe of 200 reference pixels in 0.2 s from the centre of the character's collider.
    void SwipeOn(Character* c, Heistgrid::Directions d, float pixels = 200, double seconds = 0.2);
    // Runs until the input gate is open again and no slide or undo is under way (at most 10 s).
    void Settle();
    Heistgrid::GameManager* gm();
    std::string TextOf(const std::string& path);
    bool Shown(const std::string& path);

    std::unique_ptr<engine::HeadlessRunner> runner;
    std::filesystem::path levelsFile;

private:
    std::unique_ptr<engine::MemoryStore> prefill_ = std::make_unique<engine::MemoryStore>();
};

// A board-sized test level text: line N is level N.
std::string Lines(std::initializer_list<std::string> lines);
