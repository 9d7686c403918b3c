#pragma once
// Every screen of every game and of the picker, each started alone the way the tests of a screen's
// shape start it: a memory store whose selected level is 1 (a play screen's level).
#include <memory>
#include <string>
#include <vector>

#include "app/game_catalog.h"
#include "app/picker/picker_screen.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"

namespace apptest {

struct Screen {
    std::string name;
    engine::ScreenDef def;
};

inline std::vector<Screen> EveryScreen() {
    std::vector<Screen> out;
    out.push_back({"picker", PickerScreen::Def({{"heistgrid", "Heistgrid", "sprites/heistgrid/emblem.svg", "Stars earned: 0 of 276"},
                                                {"combtrail", "Combtrail", "sprites/combtrail/emblem.svg", "Levels done: 0 of 15"},
                                                {"tileshift", "Tileshift", "sprites/tileshift/emblem.svg", "Pictures done: 0 of 12"}})});
    for (const GameModule& game : GameCatalog::Games())
        for (const engine::ScreenDef& def : game.screens) out.push_back({game.name + " " + def.name, def});
    return out;
}

inline std::unique_ptr<engine::HeadlessRunner> Start(const Screen& s, int frames) {
    engine::GameHost::Config config;
    config.screens = {s.def};
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetInt("selected_level", 1);
    config.store = std::move(store);
    auto runner = std::make_unique<engine::HeadlessRunner>(std::move(config));
    runner->RunFrames(frames);
    return runner;
}

}  // namespace apptest
