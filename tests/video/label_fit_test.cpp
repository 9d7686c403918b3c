// Labels hold the longest values they can be given: each is drawn, alone, by the real renderer with
// the game's own font, size and rectangle, and its ink stays inside its rectangle and off its
// neighbour (a pill's icon).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_catalog.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "video_test_support.h"

using namespace engine;
using namespace videotest;

namespace {

const GameModule* Game(const std::string& name) {
    for (const GameModule& g : GameCatalog::Games())
        if (g.name == name) return &g;
    return nullptr;
}

struct Case {
    std::string game;
    std::string label;   // its path on the game's play screen
    std::string text;    // the longest value it can hold
    std::string clearOf; // a neighbour its ink must not reach ("" for none)
};

TEST(LabelFitTest, TheLongestValuesStayInsideTheirLabels) {
    StartSdl();
    Content::SetDirForTests(PUZZLES_SOURCE_CONTENT_DIR);
    const Case cases[] = {
        // Tileshift: the congratulation screen's two times, the best-time pill, the running clock.
        {"tileshift", "Canvas/CongratsUI/Times/PlayerTime", "99h:59m:59s", ""},
        {"tileshift", "Canvas/CongratsUI/Times/BestTime", "99h:59m:59s", ""},
        {"tileshift", "Canvas/TopBar/BestBox/Value", "Best: 99h:59m:59s", "Canvas/TopBar/BestBox/Icon"},
        {"tileshift", "Canvas/TopBar/TimeBox/Value", "100:00", "Canvas/TopBar/TimeBox/Icon"},
        {"tileshift", "Canvas/TopBar/TimeBox/Value", "9999:59", "Canvas/TopBar/TimeBox/Icon"},
        // Combtrail: honey stops at the largest whole number it can hold.
        {"combtrail", "Canvas/TopBar/HoneyBox/HoneyCount", "2147483647", ""},
        // Heistgrid's win panel: steps of a long play and a best of the same.
        {"heistgrid", "Canvas/GameWinPopup/Panel/YourScore", "2147483647", ""},
        {"heistgrid", "Canvas/GameWinPopup/Panel/HighScore", "2147483647", ""},
    };
    std::string error;
    auto renderer = SdlRenderer::CreateOffscreen(1080, 1920, error);
    ASSERT_TRUE(renderer) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " holding " + c.text);
        const GameModule* game = Game(c.game);
        ASSERT_TRUE(game && game->built()) << c.game;
        GameHost::Config config;
        config.screens = {game->screens.back()};  // the play screen
        auto store = std::make_unique<MemoryStore>();
        store->SetInt("selected_level", 1);
        config.store = std::move(store);
        HeadlessRunner runner(std::move(config));
        runner.RunFrames(2);
        Engine& e = runner.engine();
        Object* label = e.FindPath(c.label);
        ASSERT_TRUE(label);
        auto* text = label->GetComponent<engine::Text>();
        ASSERT_TRUE(text);
        text->text = c.text;
        // Shown, wherever it waits (a hidden win panel), so the drawer hands it over.
        for (Object* o = label; o; o = o->parent()) o->SetActive(true);

        DrawList all;
        runner.host().Collect(all);
        DrawList alone;
        alone.background = Color::FromBytes(20, 40, 60);
        for (const auto& cmd : all.commands)
            if (cmd.source == label && cmd.kind == DrawCommand::Kind::Text) alone.commands.push_back(cmd);
        ASSERT_EQ(alone.commands.size(), 1u);
        const Rect box = alone.commands[0].dest;
        renderer->Draw(alone);
        const Ink ink = InkOf(Read(*renderer));
        ASSERT_GE(ink.maxX, 0) << "the text is drawn";
        EXPECT_GE(ink.minX, box.x - 1);
        EXPECT_LE(ink.maxX, box.x + box.w + 1);
        EXPECT_GE(ink.minY, box.y - 1);
        EXPECT_LE(ink.maxY, box.y + box.h + 1);
        EXPECT_GT(ink.maxX - ink.minX, box.w / 2) << "shrunk to fit, not to nothing";
        if (!c.clearOf.empty()) {
            Object* neighbour = e.FindPath(c.clearOf);
            ASSERT_TRUE(neighbour);
            const Rect n = UiLayout::InterfaceRect(*neighbour);
            EXPECT_TRUE(ink.maxX < n.x || ink.minX > n.x + n.w || ink.maxY < n.y || ink.minY > n.y + n.h)
                << "the text reaches over " << c.clearOf;
        }
    }
}

// A short text keeps its size: fitting only ever makes a line smaller.
TEST(LabelFitTest, ATextThatFitsIsDrawnAtItsOwnSize) {
    StartSdl();
    MakeContent("LabelFitTest");
    std::string error;
    auto r = SdlRenderer::CreateOffscreen(1080, 1920, error);
    ASSERT_TRUE(r) << error;
    const Rect box{340, 200, 400, 120};
    DrawList list;
    list.background = Color::FromBytes(20, 40, 60);
    list.commands = {videotest::Text("12:34", box, 60)};
    r->Draw(list);
    const Ink plain = InkOf(Read(*r));
    list.commands[0].fitWidth = true;
    r->Draw(list);
    const Ink fitted = InkOf(Read(*r));
    EXPECT_EQ(plain.minX, fitted.minX);
    EXPECT_EQ(plain.maxX, fitted.maxX);
    EXPECT_EQ(plain.maxY, fitted.maxY);
    // The same line in a narrower box is drawn smaller, inside it; without fitting it runs out.
    list.commands = {videotest::Text("99h:59m:59s", box, 60)};
    r->Draw(list);
    const Ink over = InkOf(Read(*r));
    EXPECT_LT(over.minX, box.x) << "the fixture's text is wider than its box";
    list.commands[0].fitWidth = true;
    r->Draw(list);
    const Ink in = InkOf(Read(*r));
    EXPECT_GE(in.minX, box.x - 1);
    EXPECT_LE(in.maxX, box.x + box.w + 1);
}

}  // namespace
