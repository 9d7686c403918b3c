// A screen is drawn finished from its first frame: every screen of every game and of the picker,
// loaded while the game runs, shows in the frame of its load what it shows one frame later. Parts in
// motion (a glide, a pulse, a filling bar) may move between the two frames, as long as they go on
// moving in the frame after.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_catalog.h"
#include "app/picker/picker_screen.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"
#include "platform/video/draw_list.h"

namespace {

std::string Describe(const engine::DrawCommand& c) {
    std::ostringstream s;
    s << (c.source ? c.source->name() : "?") << " " << (c.image.empty() ? "\"" + c.text + "\"" : c.image) << " at " << c.dest.x << ","
      << c.dest.y << " " << c.dest.w << "x" << c.dest.h << " alpha " << c.color.a;
    return s.str();
}

// A drawing without where it is: what stays the same while it moves.
engine::DrawCommand Unplaced(engine::DrawCommand c) {
    c.dest = {};
    c.rotation = 0;
    c.fill = 1;
    return c;
}

// The same drawing moved, between frames a and b.
bool Moved(const engine::DrawList& a, const engine::DrawList& b, std::size_t i) {
    return i < a.commands.size() && i < b.commands.size() && !(a.commands[i] == b.commands[i]) &&
           Unplaced(a.commands[i]) == Unplaced(b.commands[i]);
}

// What differs between the first two frames a and b, drawing by drawing, but for a part moving in
// both a to b and b to c.
std::vector<std::string> Differences(const engine::DrawList& a, const engine::DrawList& b, const engine::DrawList& c) {
    std::vector<std::string> out;
    if (a.background != b.background) out.push_back("the background");
    const std::size_t n = std::max(a.commands.size(), b.commands.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool inA = i < a.commands.size(), inB = i < b.commands.size();
        if (inA && inB && a.commands[i] == b.commands[i]) continue;
        if (Moved(a, b, i) && Moved(b, c, i)) continue;
        out.push_back("#" + std::to_string(i) + ": " + (inA ? Describe(a.commands[i]) : "nothing") + " then " +
                      (inB ? Describe(b.commands[i]) : "nothing"));
    }
    return out;
}

struct Game {
    std::string name;
    std::vector<engine::ScreenDef> screens;
    std::function<void(engine::Engine&)> boot;
};

std::vector<Game> Games() {
    std::vector<Game> out;
    out.push_back({"picker", {PickerScreen::Def({{"heistgrid", "Heistgrid", "sprites/heistgrid/emblem.svg", "Stars earned: 0 of 276"}})}, nullptr});
    for (const GameModule& g : GameCatalog::Games()) out.push_back({g.name, g.screens, g.boot});
    return out;
}

}  // namespace

TEST(FirstFrame, EveryScreenLoadedInPlayIsDrawnFinishedInItsFirstFrame) {
    for (const Game& g : Games()) {
        for (std::size_t i = 0; i < g.screens.size(); ++i) {
            SCOPED_TRACE(g.name + " screen " + g.screens[i].name);
            engine::GameHost::Config config;
            config.screens = g.screens;
            config.boot = g.boot;
            auto store = std::make_unique<engine::MemoryStore>();
            store->SetInt("selected_level", 1);
            config.store = std::move(store);
            engine::HeadlessRunner runner(std::move(config));
            runner.RunFrames(3);
            runner.engine().LoadScreen(static_cast<int>(i));
            runner.RunFrames(1);  // the load takes effect at the end of this frame, before it is drawn
            ASSERT_EQ(runner.engine().currentScreen(), static_cast<int>(i));
            engine::DrawList first, next, after;
            runner.host().Collect(first);
            runner.RunFrames(1);
            runner.host().Collect(next);
            runner.RunFrames(1);
            runner.host().Collect(after);
            const auto differences = Differences(first, next, after);
            std::string shown;
            for (std::size_t k = 0; k < differences.size() && k < 4; ++k) shown += "\n  " + differences[k];
            EXPECT_TRUE(differences.empty()) << differences.size() << " drawings differ, among them:" << shown;
        }
    }
}
