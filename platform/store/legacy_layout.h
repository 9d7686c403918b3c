#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Earlier builds kept one game's data straight in the data directory: progress.db (with its -wal and
// -shm files), analytics.jsonl and Screenshot_<n>.png. Now every game has a folder of its own there.
// MoveInto carries such an old layout over into one game's folder at start-up.
//
// Every step is a rename inside one directory tree, and the store file goes last: while it is still
// in the old place the move is unfinished, and the next start simply carries on. The store's log goes
// before the store, so the store never arrives without its last committed writes. Nothing that
// already exists in the game's folder is overwritten.
class LegacyLayout {
public:
    // Called after each file is moved (tests kill the process there).
    using StepHook = std::function<void(const std::filesystem::path& moved)>;

    // True when there was nothing to move or everything was moved. False with `error` set (naming the
    // files) when a file could not be moved or both places hold a store; nothing is lost then either.
    static bool MoveInto(const std::filesystem::path& dataDir, const std::filesystem::path& gameDir, std::string& error,
                         const StepHook& afterStep = nullptr);
};

}  // namespace engine
