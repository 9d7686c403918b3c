/*
 * Drives the menu by touches and the back key, and checks what it shows and stores. The stored
 * values decide what appears: new_user controls the instructions, and level_status followed by a
 * number opens that level. A tap on an open level stores the choice in selected_level and leads to
 * the play screen, and the home button leads back to a menu that reads the store again.
 */
#include <string>

#include "combtrail/game_manager.h"
#include "combtrail_fixture.h"
#include "common/analytics_events.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
// The buttons are named by level number, so a number added to this path finds one.
const std::string kLevels = "Canvas/LevelSelectionPanel/LevelBoard/Levels/";
}

TEST_F(CombtrailFixture, TheInstructionsShowAtTheFirstStartOnly) {
    // Nothing is prefilled, so the store has no new_user value and this counts as a first start.
    StartGame();
    runner->RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/WelcomePanel"));
    EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel"));
    EXPECT_TRUE(Shown("Canvas/InstructionsPopup"));
    // The 0 is written as soon as the instructions appear, not when they are closed.
    EXPECT_EQ(store().GetInt("new_user", -1), 0);
    EXPECT_TRUE(runner->host().analytics().started()) << "the menu starts the analytics service";
    ASSERT_TRUE(runner->TapObject("Canvas/InstructionsPopup/Panel/OkBtn"));
    ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
    runner->RunFrames(1);
    EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/DialogBox"));
    EXPECT_TRUE(Shown(kLevels + "1/Highlighter"));

    // The first start took its store with it, so this goes into a new one that stands for a
    // returning player.
    Prefill().SetInt("new_user", 0);
    StartGame();
    runner->RunFrames(2);
    EXPECT_FALSE(Shown("Canvas/InstructionsPopup"));
    ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
    runner->RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel/DialogBox"));
    EXPECT_FALSE(Shown(kLevels + "1/Highlighter"));
}

TEST_F(CombtrailFixture, LockedLevelsShowALockAndIgnoreTaps) {
    Prefill().SetInt("new_user", 0);
    Prefill().SetInt("level_status2", 1);
    // A stored 0 must lock the level just as a missing value does; level 3 covers the missing one.
    Prefill().SetInt("level_status4", 0);
    StartGame();
    runner->RunFrames(1);
    ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
    runner->RunFrames(1);
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        engine::Object* b = runner->engine().FindPath(kLevels + std::to_string(n));
        ASSERT_NE(b, nullptr);
        // Level 1 is open without any stored value, and level 2 through its stored 1.
        const bool open = n <= 2;
        EXPECT_EQ(b->FindChild("lock") != nullptr, !open);
        EXPECT_EQ(b->FindChild("num")->GetComponent<engine::Text>()->enabled(), open);
        EXPECT_EQ(b->GetComponent<engine::Button>()->enabled(), open);
    }
    // The tap itself succeeds because the button has a rectangle; it has no effect because the
    // button is disabled.
    ASSERT_TRUE(runner->TapObject(kLevels + "3"));
    runner->RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel")) << "a locked level cannot be chosen";
    ASSERT_TRUE(runner->TapObject(kLevels + "2"));
    runner->RunFrames(2);
    EXPECT_EQ(store().GetInt("selected_level", 0), 2);
    ASSERT_NE(Combtrail::GameManager::Instance(), nullptr);
    EXPECT_EQ(TextOf("Canvas/LevelTitle"), "LEVEL 2");

    // Home from the play screen: the menu again, which reads the unlocks afresh.
    store().SetInt("level_status3", 1);
    ASSERT_TRUE(runner->TapObject("Canvas/TopBar/HomeBtn"));
    runner->RunFrames(2);
    ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
    runner->RunFrames(1);
    // Level 4 stays locked, so the new value opened just the level it names.
    EXPECT_EQ(runner->engine().FindPath(kLevels + "3")->FindChild("lock"), nullptr);
    EXPECT_NE(runner->engine().FindPath(kLevels + "4")->FindChild("lock"), nullptr);
}

TEST_F(CombtrailFixture, TheBackKeyOnTheMenuGoesBackAPanelThenAsksToQuit) {
    Prefill().SetInt("new_user", 0);
    StartGame();
    runner->RunFrames(1);
    ASSERT_TRUE(runner->TapObject("Canvas/WelcomePanel/PlayBtn"));
    runner->RunFrames(1);
    // Key is followed by checks without further frames, so it must itself run the frames the press
    // needs.
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/WelcomePanel"));
    EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel"));
    EXPECT_FALSE(Shown("Canvas/QuitPopup"));
    runner->Key("Escape");
    EXPECT_TRUE(Shown("Canvas/QuitPopup"));
    ASSERT_TRUE(runner->TapObject("Canvas/QuitPopup/Panel/NoBtn"));
    runner->RunFrames(1);
    EXPECT_FALSE(Shown("Canvas/QuitPopup"));
    // No closes the popup without asking the host to quit; only the Yes below does that.
    EXPECT_FALSE(runner->host().quitRequested());
    runner->Key("Escape");
    ASSERT_TRUE(runner->TapObject("Canvas/QuitPopup/Panel/YesBtn"));
    runner->RunFrames(1);
    EXPECT_TRUE(runner->host().quitRequested());
}
