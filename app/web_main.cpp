// The puzzles application in a browser: the page's address names the game, the site's start page
// stands in for the picker, and the browser runs the frames.
#include <string>
#include <vector>

#include "app/game_catalog.h"
#include "platform/runtime/web_app_runner.h"

int main() {
    const std::string name = engine::WebAppRunner::GameName();
    std::string error;
    const GameModule* game = name.empty() ? nullptr : GameCatalog::Startable(name, error);
    if (!game) {
        engine::WebAppRunner::Fail("This game is not in this build.");
        return 0;
    }
    if (!GameCatalog::CheckContent(*game, error)) {
        engine::WebAppRunner::Fail(error);
        return 0;
    }
    std::vector<std::string> others;
    for (const GameModule& g : GameCatalog::Games())
        if (g.name != name) others.push_back(g.name);
    engine::WebAppRunner::Run(GameCatalog::ConfigOf(*game), name, others);
    return 0;
}
