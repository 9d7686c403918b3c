/*
 * Shows what a player meets when a screen's content cannot be read: a panel with the reported
 * message, which both its button and the Escape key leave for the first screen. The broken screen
 * reports its fault as it is built, so opening it twice must give two reports, in the fault count
 * as well as in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/runtime/headless_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fault_panel.h"
#include "platform/ui/text.h"
#include "platform/video/camera.h"

using namespace engine;

namespace {
// A menu and a screen whose content cannot be read, as any game would have them.
void Menu(Engine& e) {
    e.CreateObject("MainCamera")->AddComponent<Camera>();
    e.CreateObject("Menu")->AddComponent<Canvas>();
}
void Broken(Engine& e) {
    e.CreateObject("MainCamera")->AddComponent<Camera>();
    e.CreateObject("Board")->AddComponent<Canvas>();
    // The first text is the one looked for in the log, the second the one on the panel.
    ContentFaults::ReportUnplayable("content/x/board.txt:3: a row of the wrong length", "The board could not be loaded.");
}
}  // namespace

TEST(FaultPanel, AnUnplayableScreenShowsItsMessageAndBackLeavesIt) {
    Log::SetEcho(false);
    Log::Clear();
    // The log is cleared, but the fault count is not, so the check at the end compares it with
    // this value.
    const int before = ContentFaults::Count();
    GameHost::Config config;
    config.screens = {{"menu", Menu}, {"broken", Broken}};
    HeadlessRunner run(std::move(config));
    EXPECT_EQ(run.engine().FindPath("FaultPanel"), nullptr);

    for (const char* how : {"button", "back key"}) {
        // Each way back ends on screen 0, so this opens the broken screen on both rounds.
        run.engine().LoadNext();
        run.RunFrames(2);
        ASSERT_NE(run.engine().FindPath("FaultPanel"), nullptr) << how;
        EXPECT_EQ(run.engine().FindPath("FaultPanel/Shade/Panel/Message")->GetComponent<Text>()->text, "The board could not be loaded.");
        if (std::string(how) == "button") ASSERT_TRUE(run.TapObject("FaultPanel/Shade/Panel/BackBtn"));
        else run.Key("Escape");
        run.RunFrames(1);
        EXPECT_EQ(run.engine().currentScreen(), 0) << how;
        EXPECT_EQ(run.engine().FindPath("FaultPanel"), nullptr) << how << ": the panel belongs to the broken screen";
    }
    EXPECT_EQ(ContentFaults::Count() - before, 2);
    EXPECT_EQ(Log::Errors().size(), 2u);
    EXPECT_EQ(Log::Errors()[0], "content/x/board.txt:3: a row of the wrong length");
    Log::SetEcho(true);
}
