#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace engine {
class Store;
}

// A game as the application sees it. Each game fills one in its public header
// (<game>/<game>_game.h) and the application's catalogue lists them; nothing else of a game is
// known outside its folder.
struct GameModule {
    // As --game takes it; also the game's folder in the data directory and in the content.
    std::string name;
    std::string title;  // as the picker shows it
    std::string icon;   // sprite, relative to the content folder
    // The screen list in chain order (screens load the next or previous one); empty for a game not
    // built yet, which the picker shows as coming soon.
    std::vector<engine::ScreenDef> screens;
    int firstScreen = 0;  // the index in `screens` the game opens on
    // Start-up objects, made before the first screen and kept across screen loads.
    std::function<void(engine::Engine&)> boot;
    // One line of progress for the picker, read from the game's own store.
    std::function<std::string(const engine::Store&)> progress;
    // The content the game cannot start without: false, with `error` naming the file, the line
    // where there is one and the problem. None when every fault shows on the screen that meets it.
    std::function<bool(std::string& error)> checkContent;

    bool built() const { return !screens.empty(); }
};
