#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/game_host.h"

namespace engine {
class Store;
}

// The games this application holds: how each is started, and the game picker that lists them.
class GameCatalog {
public:
    struct Game {
        std::string name;   // as given to --game, and the name of its folder in the data directory
        std::string title;  // as the picker shows it
        std::string icon;   // sprite
        // The screen list, in chain order; empty for a game that is not built yet.
        std::function<std::vector<engine::ScreenDef>()> screens;
        // Start-up objects made before the first screen (they survive screen loads).
        std::function<void(engine::Engine&)> boot;
        // One line of progress for the picker, read from the game's own store.
        std::function<std::string(const engine::Store&)> progress;
        bool built() const { return static_cast<bool>(screens); }
    };
    static const std::vector<Game>& Games();
    static const Game* Find(const std::string& name);

    // The screen list and start-up objects of a game, or of the picker for the empty name (its
    // progress lines read from the games' stores in `dataDir`). nullopt with `error` set for an
    // unknown name or a game that is not built yet.
    static std::optional<engine::GameHost::Config> ConfigFor(const std::string& game, const std::filesystem::path& dataDir,
                                                             std::string& error);
    // The picker's line for one game: its progress, or that it is coming soon.
    static std::string PickerLine(const Game& game, const std::filesystem::path& dataDir);
    // Content the games cannot start without (the input description); `error` names what is wrong.
    static bool CheckContent(std::string& error);
};
