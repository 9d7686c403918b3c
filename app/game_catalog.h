#pragma once
#include <optional>
#include <string>

#include "platform/runtime/game_host.h"

// The games this application holds and the screen list each opens with.
class GameCatalog {
public:
    // The screen list and start-up objects of a game; nullopt with `error` empty for a game whose
    // screens are not built yet (it says so on standard output), with `error` set for an unknown name.
    static std::optional<engine::GameHost::Config> ConfigFor(const std::string& game, std::string& error);
    // Content the games cannot start without (the input description); `error` names what is wrong.
    static bool CheckContent(std::string& error);
};
