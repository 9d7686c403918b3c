#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/game_module.h"
#include "platform/runtime/game_host.h"

// The games this application holds, each through its module, and the game picker that lists them.
class GameCatalog {
public:
    // In the picker's order.
    static const std::vector<GameModule>& Games();
    static const GameModule* Find(const std::string& name);
    // The game of that name if it can be started; null with `error` set for an unknown name or a
    // game that is not built yet.
    static const GameModule* Startable(const std::string& name, std::string& error);
    // The game's own check of the content it cannot start without; `error` names what is wrong.
    static bool CheckContent(const GameModule& game, std::string& error);

    // The screen list, first screen and start-up objects of a game.
    static engine::GameHost::Config ConfigOf(const GameModule& game);
    // The same for a game by name after its content check, or the picker's for the empty name (its
    // progress lines read from the games' stores in `dataDir`). nullopt with `error` set for a game
    // that cannot be started or whose content fails its check.
    static std::optional<engine::GameHost::Config> ConfigFor(const std::string& game, const std::filesystem::path& dataDir,
                                                             std::string& error);
    // The picker's line for one game: its progress, or that it is coming soon.
    static std::string PickerLine(const GameModule& game, const std::filesystem::path& dataDir);
};
