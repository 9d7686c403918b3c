#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/game_module.h"
#include "platform/runtime/headless_runner.h"
#include "platform/services/app_settings.h"
#include "platform/store/memory_store.h"

// A headless game for tests, started through its module as the application starts it (its screens,
// its start-up objects), with a memory store that can be filled before the first screen and input
// that goes in as touches. Every test begins in a clean process: the content faults, the log, the
// reference frame's height, the analytics start-up, the date and the content folder a test set are
// reset before it and after it, and each start clears the log and the faults as a fresh run of the
// program would.
class GameFixture : public ::testing::Test {
protected:
    // Points a freshly built play screen at a level text file (the game's own level manager).
    using LevelFileSetter = std::function<void(engine::Engine&, const std::string& file)>;
    // `playScreen` names the screen of `module` a chosen level is played on; a game that reads a
    // level text says how its play screen is given one of the test's own.
    GameFixture(const GameModule& module, std::string playScreen, LevelFileSetter setLevelFile = nullptr);
    void SetUp() override;
    void TearDown() override;

    // The game from its first screen, on the filled store (or on `store` when one is given).
    void StartGame(std::unique_ptr<engine::Store> store = nullptr);
    // The game on its play screen, with `level` stored as the level selection stores it.
    void StartPlay(int level);
    // The level text the play screen reads from the next start on (line N is level N); empty: the
    // shipped one.
    void UseLevels(const std::string& levels);
    // The file of the test's level text; empty for the shipped one.
    const std::string& levelsFile() const { return levelsFile_; }

    engine::MemoryStore& Prefill() { return *prefill_; }
    // The player's settings of the next starts, on a device that vibrates: each pulse is recorded.
    engine::AppSettings& VibratingSettings();
    const std::vector<int>& pulses() const { return pulses_; }
    engine::Store& store() { return runner->host().store(); }
    engine::Engine& engine() { return runner->engine(); }
    bool Shown(const std::string& path);
    std::string TextOf(const std::string& path);
    std::string ImageOf(const std::string& path);

    std::unique_ptr<engine::HeadlessRunner> runner;

private:
    void Launch(int screen, std::unique_ptr<engine::Store> store);
    // A temporary file holding `text`, removed after the test.
    std::string TempFile(const std::string& text);
    static void ResetProcess();

    const GameModule& module_;
    std::string playScreen_;
    LevelFileSetter setLevelFile_;
    std::string levelsFile_;
    std::vector<std::filesystem::path> tempFiles_;
    std::unique_ptr<engine::MemoryStore> prefill_ = std::make_unique<engine::MemoryStore>();
    std::vector<int> pulses_;
    std::unique_ptr<engine::AppSettings> appSettings_;  // none: the run's own, in memory
};
