#pragma once
#include <string>
#include <vector>

#include "platform/runtime/game_host.h"

namespace engine {

// The application in a browser: the application's loop (AppLoop) on the page (WebBackend), one
// frame per animation frame of the page, progress in local storage under the game's name. Nothing
// runs before every picture, font and clip is loaded; a game's quit goes back to the site's start
// page.
class WebAppRunner {
public:
    // The game the page's address names ("heistgrid" when it names none; empty when the name is bad).
    static std::string GameName();
    // Starts the loop and returns at once; the browser runs the frames from then on. The content of
    // the `otherGames` (folders named after them) is not loaded for this one.
    static void Run(GameHost::Config config, const std::string& game, const std::vector<std::string>& otherGames);
    // Says on the page why the game cannot start.
    static void Fail(const std::string& message);
};

}  // namespace engine
