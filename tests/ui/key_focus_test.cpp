/*
 * Tests how keys move the focus and press buttons, and what is read out, on a small screen in a
 * headless runner. Screen::Build makes the objects, whose callbacks write into static members;
 * Focus clears these and starts a new runner before each of its tests. Input goes in through the
 * runner, and results come back from the focus, the draw list, the spoken texts and the list of
 * presses. The test of button names builds a screen of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/layout_kit.h"
#include "common/popups.h"
#include "platform/runtime/headless_runner.h"
#include "platform/ui/announcer.h"
#include "platform/ui/button.h"
#include "platform/ui/button_key.h"
#include "platform/ui/key_focus.h"
#include "platform/ui/key_taker.h"
#include "platform/ui/screen_name.h"
#include "platform/video/camera.h"
#include "platform/video/draw_list.h"

using namespace engine;

namespace {

// Four buttons in two rows (the second row's right one switched off), a popup with two buttons over
// them, and a board whose key taker takes Up while `boardTakes` says so.
struct Screen {
    // Static because Build has no Screen instance to write to. They outlive a test, so SetUp has
    // to reset them.
    static inline std::vector<std::string> pressed;
    static inline bool boardTakes = false;
    static inline int boardUps = 0;

    struct Board : KeyTaker {
        // False leaves the key to the focus, so boardUps counts only the presses of Up that the
        // board kept for itself.
        bool TakeKey(Key key, bool) override {
            if (key != Key::Up || !boardTakes) return false;
            ++boardUps;
            return true;
        }
    };

    static void Build(Engine& e) {
        e.CreateObject("MainCamera")->AddComponent<Camera>();
        Object* canvas = LayoutKit::Canvas(e, "Canvas");
        // The callback copies the name's pointer and uses it at a later press, so names must be
        // string literals or live as long as the button.
        auto button = [&](const char* name, Vector2 at) {
            return LayoutKit::MakeButton(canvas, name, "", {0.5f, 0.5f}, at, {200, 120}, "",
                                         [name] { pressed.push_back(name); });
        };
        // Built out of reading order: the focus sorts them.
        button("BottomLeftBtn", {-250, -300});
        button("TopRightBtn", {250, 300});
        button("TopLeftBtn", {-250, 300});
        button("OffBtn", {250, -300})->interactable = false;
        // U belongs to a button that lies under the popup, so the popup test can try the key both
        // while the popup is open and after it has closed.
        ButtonKey::Bind(canvas->FindChild("TopRightBtn")->GetComponent<Button>(), Key::U);
        Object* popup = Popups::Frame(canvas, PopupLook{}, "Popup", {700, 500}, "PAUSED");
        Popups::Pair(Popups::PanelOf(popup), popup, PopupLook{}, {0.5f, 0.5f}, 0, {"GoOnBtn", Popups::kGreen, "GO ON", [] { pressed.push_back("GoOn"); }},
                     {"QuitBtn", Popups::kRed, "QUIT", [] { pressed.push_back("Quit"); }, true});
        e.CreateObject("Board")->AddComponent<Board>();
        e.CreateObject("Name")->AddComponent<ScreenName>()->describe = [] { return std::string("Test, level 2"); };
    }
};

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::pressed.clear();
        Screen::boardTakes = false;
        Screen::boardUps = 0;
        GameHost::Config config;
        config.screens = {{"s", Screen::Build}};
        config.title = "Test";
        run = std::make_unique<HeadlessRunner>(std::move(config));
        run->RunFrames(1);
    }
    // An empty name means that no button has a visible focus.
    std::string Focused() {
        Button* b = run->host().focus().Focused();
        return b ? b->object().name() : "";
    }
    // Taking also empties the list, so each call gives what was said since the one before.
    std::vector<std::string> Said() { return run->backend().TakeSaid(); }
    std::unique_ptr<HeadlessRunner> run;
};

}  // namespace

TEST_F(Focus, TabGoesInReadingOrderAndTheFirstKeyOnlyShowsIt) {
    EXPECT_EQ(Focused(), "") << "no focus before a key";
    run->Key("Tab");
    EXPECT_EQ(Focused(), "TopLeftBtn");
    // Forward in reading order, round the end; a switched-off button is skipped.
    const std::vector<std::string> order = {"TopRightBtn", "BottomLeftBtn", "TopLeftBtn"};
    // Three buttons can take the focus, so the third Tab is back at the top left one.
    for (const std::string& want : order) {
        run->Key("Tab");
        EXPECT_EQ(Focused(), want);
    }
    // Going back from the first button in reading order leads round to the last one that is
    // switched on.
    run->KeyDown("LeftShift");
    run->Key("Tab");
    run->KeyUp("LeftShift");
    EXPECT_EQ(Focused(), "BottomLeftBtn") << "Shift+Tab goes back";
    EXPECT_TRUE(Screen::pressed.empty()) << "moving the focus presses nothing";
}

TEST_F(Focus, ArrowsGoToTheNearestButtonThatWayAndEnterOrSpacePress) {
    run->Key("Return");  // shows the focus, presses nothing
    EXPECT_TRUE(Screen::pressed.empty());
    struct Step {
        const char* key;
        const char* then;
    };
    // Nothing that way: the focus stays. Only a switched-off button lies right of the bottom left one.
    for (const Step& s : {Step{"Right", "TopRightBtn"}, Step{"Right", "TopRightBtn"}, Step{"Up", "TopRightBtn"},
                          Step{"Left", "TopLeftBtn"}, Step{"Down", "BottomLeftBtn"}, Step{"Left", "BottomLeftBtn"},
                          Step{"Down", "BottomLeftBtn"}, Step{"Up", "TopLeftBtn"}}) {
        // Each step starts where the one before left the focus, so the order of the table matters.
        run->Key(s.key);
        EXPECT_EQ(Focused(), s.then) << "after " << s.key;
    }
    // The steps end on TopLeftBtn: Return presses it, Right moves on, and Space presses
    // TopRightBtn.
    run->Key("Return");
    run->Key("Right");
    run->Key("Space");
    EXPECT_EQ(Screen::pressed, (std::vector<std::string>{"TopLeftBtn", "TopRightBtn"}));
}

TEST_F(Focus, ATouchHidesTheFocusAndTheRingIsDrawnOnlyWhileShown) {
    // The ring is drawn after everything else, around the button.
    auto ringFills = [&] {
        // The limit of 8 on a side keeps the thin bands of the ring and leaves out a fill of the
        // button's full 200 x 120.
        DrawList list;
        run->host().Collect(list);
        int n = 0;
        for (const auto& c : list.commands)
            if (c.kind == DrawCommand::Kind::Fill && c.source && c.source->name() == "TopLeftBtn" && (c.dest.w <= 8 || c.dest.h <= 8)) ++n;
        return n;
    };
    EXPECT_EQ(ringFills(), 0);
    run->Key("Tab");
    EXPECT_EQ(ringFills(), 8) << "two bands of four sides";
    // This corner lies outside all the buttons, so the touch hides the focus without pressing
    // anything.
    run->Tap(10, 10);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(ringFills(), 0);
    run->Key("Tab");
    EXPECT_EQ(Focused(), "TopLeftBtn") << "shown again where it was";
}

TEST_F(Focus, APopupKeepsTheFocusOnItsOwnButtonsAndIsReadOut) {
    // Puts the focus on a button under the popup. Whatever is said for it is dropped by the next
    // line, so that only the popup's own text is counted below.
    run->Key("Tab");
    (void)Said();
    run->engine().FindPath("Canvas/Popup")->SetActive(true);
    run->RunFrames(2);
    const auto said = Said();
    // One text covers the title and both buttons; the focus moving to GO ON adds none of its own.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "PAUSED. Buttons: GO ON, QUIT.");
    EXPECT_EQ(Focused(), "GoOnBtn") << "the buttons under the popup cannot be pressed";
    run->Key("Tab");
    EXPECT_EQ(Focused(), "QuitBtn");
    EXPECT_EQ(Said(), (std::vector<std::string>{"QUIT, button"}));
    run->Key("U");
    EXPECT_TRUE(Screen::pressed.empty()) << "U presses its button only when a tap could";
    run->Key("Return");
    EXPECT_EQ(Screen::pressed, (std::vector<std::string>{"Quit"}));
    EXPECT_FALSE(run->engine().FindPath("Canvas/Popup")->activeSelf());
    // The same key as before, now with the popup closed, so the press goes through.
    run->Key("U");
    EXPECT_EQ(Screen::pressed, (std::vector<std::string>{"Quit", "TopRightBtn"}));
}

TEST_F(Focus, AKeyTakerComesFirstAndHidesTheFocus) {
    run->Key("Tab");
    // The board refuses Up here, so the key goes on to the focus, which stays as no button lies
    // above.
    run->Key("Up");
    EXPECT_EQ(Screen::boardUps, 0);
    Screen::boardTakes = true;
    run->Key("Up");
    EXPECT_EQ(Screen::boardUps, 1);
    EXPECT_EQ(Focused(), "") << "the board has the keys";
    run->KeyDown("LeftControl");
    run->Key("Up");
    run->KeyUp("LeftControl");
    EXPECT_EQ(Screen::boardUps, 1) << "a key with Control is a shortcut, not the board's";
    Screen::boardTakes = false;
    // The focus was hidden, so this key only brings it back. Had it moved as well, the answer
    // would be BottomLeftBtn.
    run->Key("Down");
    EXPECT_EQ(Focused(), "TopLeftBtn") << "a key the board does not take shows the focus again";
}

TEST_F(Focus, TheScreenNameComesFromTheScreenElseTheTitle) {
    EXPECT_EQ(run->backend().screenName(), "Test, level 2");
    // Without an active ScreenName the name falls back to the title from the config.
    run->engine().FindPath("Name")->SetActive(false);
    run->RunFrames(1);
    EXPECT_EQ(run->backend().screenName(), "Test");
}

TEST(ButtonNames, LabelElseTheObjectNameInWords) {
    GameHost::Config config;
    config.screens = {{"s", [](Engine& e) {
                           Object* canvas = LayoutKit::Canvas(e, "Canvas");
                           LayoutKit::MakeButton(canvas, "NextLevelBtn", "", {0.5f, 0.5f}, {0, 0}, {100, 100}, "", nullptr);
                           LayoutKit::MakeButton(canvas, "PlayBtn", "", {0.5f, 0.5f}, {0, 300}, {100, 100}, "PLAY\nNOW", nullptr);
                       }}};
    HeadlessRunner run(std::move(config));
    run.RunFrames(1);
    // With no label, the name loses its Btn ending and is split at the capitals, the later words
    // in lower case. A label wins over the object name, and its line break is read as a space.
    EXPECT_EQ(KeyFocus::NameOf(*run.engine().FindPath("Canvas/NextLevelBtn")->GetComponent<Button>()), "Next level");
    EXPECT_EQ(KeyFocus::NameOf(*run.engine().FindPath("Canvas/PlayBtn")->GetComponent<Button>()), "PLAY NOW");
}
