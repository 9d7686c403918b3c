#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A game's claim on its folder in the data directory, held for as long as the game runs: a lock file
// in the folder, locked (flock) without waiting. A second copy of the game on the same data directory
// cannot take it, so two copies never save over each other's progress. The lock goes with the process,
// so a killed copy leaves nothing to clean up.
class GameLock {
public:
    static constexpr const char* kFileName = "running.lock";

    // Takes the lock of `folder` (made when absent). Null when it cannot: `heldElsewhere` tells
    // whether another process holds it, and `error` says why in one line naming the file.
    static std::unique_ptr<GameLock> Take(const std::filesystem::path& folder, bool& heldElsewhere, std::string& error);
    // Whether another process holds the lock of `folder` now (false when there is no lock file).
    static bool HeldElsewhere(const std::filesystem::path& folder);

    ~GameLock();
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

private:
    explicit GameLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
