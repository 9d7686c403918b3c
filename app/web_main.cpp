// The puzzles application in a browser: the page's address names the game; the browser runs the frames.
#include <string>

#include "app/game_catalog.h"
#include "platform/runtime/web_app_runner.h"

int main() {
    std::string game = engine::WebAppRunner::GameName();
    std::string error;
    auto config = game.empty() ? std::nullopt : GameCatalog::ConfigFor(game, error);
    if (!config) {
        engine::WebAppRunner::Fail(error.empty() ? "This game is not in this build." : error);
        return 0;
    }
    if (!GameCatalog::CheckContent(error)) {
        engine::WebAppRunner::Fail(error);
        return 0;
    }
    engine::WebAppRunner::Run(std::move(*config), game);
    return 0;
}
