/*
 * Builds a question and a loss popup from one look and clicks their buttons directly, with no
 * runner and no frames. It checks that the look reaches the parts, which clicks close a popup, and
 * whether closing comes before the operation. The operations add to one list, so its final order
 * shows which of them ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/popups.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::Object;

namespace {

// A path that finds no object gives null instead of a crash, so the assertion in the test can name
// the path.
engine::Button* ButtonAt(engine::Engine& e, const std::string& path) {
    Object* o = e.FindPath(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Each value set here is read back from a built part in the test, so a new one needs a check of
// its own there.
PopupLook TestLook() {
    PopupLook look;
    look.panel = "sprites/test/panel.svg";
    look.ink = engine::Color::FromBytes(1, 2, 3);
    look.messageFontSize = 40;
    look.wrapMessages = true;
    look.click = "audio/test_click.wav";
    return look;
}

// A question and a loss in one look: what their buttons do, and that the look reaches every part.
TEST(Popups, ButtonsDoTheirOperationAndCloseOnlyWhenTheySaySo) {
    engine::Engine e;
    engine::Engine::BuildScope scope(e);
    Object* canvas = LayoutKit::Canvas(e, "Canvas");
    std::vector<std::string> done;
    Object* question = Popups::Question(canvas, TestLook(), "QuitPopup", {900, 700}, "QUIT?", {"Leave?"},
                                        Popups::Yes([&] { done.push_back("yes"); }));
    Object* loss = Popups::Loss(
        canvas, TestLook(), "STUCK!", {"No way on.", 110, {820, 120}}, -40,
        [&] { done.push_back(e.FindPath("Canvas/GameLoosePopup")->activeSelf() ? "undo while shown" : "undo after closing"); },
        [&] { done.push_back("retry"); }, {"HomeBtn", Popups::kBlue, "HOME", [&] { done.push_back("home"); }});

    EXPECT_FALSE(question->activeSelf()) << "a popup waits to be shown";
    EXPECT_EQ(e.FindPath("Canvas/QuitPopup/Panel")->GetComponent<engine::Image>()->sprite, "sprites/test/panel.svg");
    EXPECT_EQ(e.FindPath("Canvas/QuitPopup/Panel/Title")->GetComponent<engine::Text>()->text, "QUIT?");
    const auto* message = e.FindPath("Canvas/GameLoosePopup/Panel/Message")->GetComponent<engine::Text>();
    EXPECT_EQ(message->text, "No way on.");
    EXPECT_EQ(message->color, engine::Color::FromBytes(1, 2, 3));
    EXPECT_EQ(message->fontSize, 40);
    EXPECT_TRUE(message->wrap);
    for (const char* path : {"Canvas/QuitPopup/Panel/YesBtn", "Canvas/QuitPopup/Panel/NoBtn", "Canvas/GameLoosePopup/Panel/UndoBtn",
                             "Canvas/GameLoosePopup/Panel/RetryBtn", "Canvas/GameLoosePopup/Panel/HomeBtn"}) {
        ASSERT_TRUE(ButtonAt(e, path)) << path;
        EXPECT_EQ(e.FindPath(path)->GetComponent<engine::AudioSource>()->clip, "audio/test_click.wav") << path;
    }

    question->SetActive(true);
    ButtonAt(e, "Canvas/QuitPopup/Panel/YesBtn")->Click();
    EXPECT_TRUE(question->activeSelf()) << "YES does its operation and leaves the popup to it";
    // NO closes the popup and leaves no entry in the list.
    ButtonAt(e, "Canvas/QuitPopup/Panel/NoBtn")->Click();
    EXPECT_FALSE(question->activeSelf());

    loss->SetActive(true);
    ButtonAt(e, "Canvas/GameLoosePopup/Panel/RetryBtn")->Click();
    EXPECT_TRUE(loss->activeSelf());
    ButtonAt(e, "Canvas/GameLoosePopup/Panel/UndoBtn")->Click();
    EXPECT_FALSE(loss->activeSelf());
    // UNDO has just closed this popup. Click calls the button directly and not by a touch, so HOME
    // still does its operation.
    ButtonAt(e, "Canvas/GameLoosePopup/Panel/HomeBtn")->Click();
    EXPECT_EQ(done, (std::vector<std::string>{"yes", "retry", "undo after closing", "home"}));
}

}  // namespace
