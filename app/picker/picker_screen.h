#pragma once
#include <string>
#include <vector>

#include "platform/core/engine.h"

// The game picker's one screen: a card for every game with its icon, name and a line of progress.
class PickerScreen {
public:
    struct Entry {
        std::string game;      // the name the runner starts it by
        std::string title;     // shown on the card
        std::string icon;      // sprite
        std::string progress;  // one line, or "Coming soon" for a game not built yet
        bool available = true;
    };
    static engine::ScreenDef Def(std::vector<Entry> entries);
    static void Build(engine::Engine& e, const std::vector<Entry>& entries);
};
