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
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/reference_frame.h"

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

// Whether an interface object covers the whole screen.
inline bool CoversScreen(const engine::Object& o) {
    const engine::Rect r = engine::UiLayout::InterfaceRect(o);
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= 1079.5f && r.y + r.h >= engine::ReferenceFrame::Height() - 0.5f;
}

// Each panel and popup a screen's canvas keeps hidden (a part with parts of its own), shown on its
// own for `check` after a frame, then hidden again. A page of the screen (the level list) takes the
// place of the page shown before it, as the screen itself does; a popup (with its shade) shows over it.
template <class Check>
void EachHiddenPanel(engine::HeadlessRunner& runner, Check check) {
    engine::Object* canvas = runner.engine().FindPath("Canvas");
    if (!canvas) return;
    std::vector<engine::Object*> hidden;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
        if (!canvas->Child(i)->activeSelf() && canvas->Child(i)->ChildCount() > 0) hidden.push_back(canvas->Child(i));
    auto page = [](engine::Object* o) { return CoversScreen(*o) && !o->GetComponent<engine::Image>() && !o->FindChild("Background"); };
    for (engine::Object* panel : hidden) {
        std::vector<engine::Object*> replaced;
        if (page(panel))
            for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
                if (engine::Object* o = canvas->Child(i); o->activeSelf() && page(o)) {
                    o->SetActive(false);
                    replaced.push_back(o);
                }
        panel->SetActive(true);
        runner.RunFrames(1);
        if (panel->activeSelf()) check(*panel);  // unless the screen closes it at once
        panel->SetActive(false);
        for (engine::Object* o : replaced) o->SetActive(true);
    }
}

}  // namespace apptest
