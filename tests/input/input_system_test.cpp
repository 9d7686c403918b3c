/*
 * Drives InputSystem with queued touch and key events and checks what the actions of an
 * InputActionAsset report. Events wait until Update, which starts a frame, brings the devices up
 * to date and notifies the enabled actions in the order of the events. The fixture subscribes to
 * the shipped contact and position actions and logs each notification, so a test can compare the
 * whole sequence with a list. The later tests work without the fixture and cover lifetimes,
 * keyboard state and bindings of a description written inline.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/input_action_asset.h"
#include "platform/input/input_system.h"

namespace {
using engine::CallbackContext;
using engine::InputAction;
using engine::InputActionAsset;
using engine::InputEvent;
using engine::InputSystem;
using engine::Key;
using engine::Vector2;
using Type = InputEvent::Type;

// Gives an empty string if the file cannot be opened.
std::string ShippedText() {
    std::ifstream in(std::string(PUZZLES_SOURCE_CONTENT_DIR) + "/input/InputMaster.inputactions");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the game sees: each contact notification with its times and the position action's value then.
struct Seen {
    // For 'm' both times are the time of the move. For 'c' startTime is still that of the press,
    // and time is that of the release.
    char what;  // 's'tarted, 'p'erformed, 'c'anceled, 'm' position performed
    double startTime, time;
    Vector2 position;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the logged notifications in readable form.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << s.what << " start " << s.startTime << " time " << s.time << " at (" << s.position.x << "," << s.position.y << ")";
}

class TouchFixture : public ::testing::Test {
protected:
    // Passing &input ties the asset to the system whose events it should hear. The actions report
    // nothing until Enable, so it comes last, once the subscriptions are in place.
    void SetUp() override {
        asset = InputActionAsset::FromJson(ShippedText(), "content/input/InputMaster.inputactions", &input);
        contact = asset->FindAction("Touch/PrimaryContact", true);
        position = asset->FindAction("Touch/PrimaryPosition", true);
        contact->started.Subscribe(this, &TouchFixture::OnStarted);
        contact->performed.Subscribe(this, &TouchFixture::OnPerformed);
        contact->canceled.Subscribe(this, &TouchFixture::OnCanceled);
        position->performed.Subscribe(this, &TouchFixture::OnMoved);
        asset->Enable();
    }

public:
    // Reads the position from the action and not from the event, as a game would. That is how the
    // tests notice a contact notification that comes before the position is up to date.
    void Record(char what, const CallbackContext& c) {
        seen.push_back({what, c.startTime(), c.time(), position->ReadValue<Vector2>()});
    }
    void OnStarted(const CallbackContext& c) {
        EXPECT_EQ(c.phase(), CallbackContext::Phase::Started);
        EXPECT_EQ(&c.action(), contact);
        Record('s', c);
    }
    void OnPerformed(const CallbackContext& c) { Record('p', c); }
    void OnCanceled(const CallbackContext& c) {
        EXPECT_EQ(c.phase(), CallbackContext::Phase::Canceled);
        // By the time of the cancel the contact value must already be back at 0.
        EXPECT_EQ(c.ReadValue<float>(), 0.0f);
        Record('c', c);
    }
    void OnMoved(const CallbackContext& c) { Record('m', c); }

protected:

    // Only queues the event; the handlers run in the next input.Update().
    void Touch(Type type, long long finger, Vector2 p, double t) { input.Enqueue(InputEvent::Touch(type, finger, p, t)); }

    // input is declared before asset and so destroyed after it, which lets the asset go while its
    // system still exists. contact and position point into asset and are valid only as long as it
    // lives.
    InputSystem input;
    std::unique_ptr<InputActionAsset> asset;
    InputAction* contact = nullptr;
    InputAction* position = nullptr;
    std::vector<Seen> seen;
};

TEST_F(TouchFixture, ContactReportsPressAndReleaseWithTheirTimesAndPositions) {
    Touch(Type::TouchDown, 7, {100, 200}, 1.5);
    EXPECT_TRUE(seen.empty()) << "nothing before the frame starts";
    input.Update();
    EXPECT_EQ(contact->ReadValue<float>(), 1.0f);
    Touch(Type::TouchMove, 7, {150, 250}, 1.75);
    input.Update();
    Touch(Type::TouchUp, 7, {300, 400}, 2.25);
    input.Update();
    // The position is reported before the contact it belongs to, on the press as well as on the
    // release, so a handler for started or canceled reads the right place. The cancel carries
    // start 1.5 and time 2.25, the times of press and release.
    const std::vector<Seen> expected = {
        {'m', 1.5, 1.5, {100, 200}},  {'s', 1.5, 1.5, {100, 200}},  {'p', 1.5, 1.5, {100, 200}},
        {'m', 1.75, 1.75, {150, 250}}, {'m', 2.25, 2.25, {300, 400}}, {'c', 1.5, 2.25, {300, 400}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(input.touchscreen().IsPressed());
}

TEST_F(TouchFixture, PressAndReleaseWithinOneFrameKeepEachPosition) {
    // Two whole taps wait in the queue before one Update. They must be handled one by one: the
    // first tap is reported at (10,20) and then (30,40), not twice at the latest position.
    Touch(Type::TouchDown, 1, {10, 20}, 3.0);
    Touch(Type::TouchUp, 1, {30, 40}, 3.01);
    Touch(Type::TouchDown, 2, {50, 60}, 3.02);
    Touch(Type::TouchUp, 2, {50, 60}, 3.03);  // a release where it went down: no move to report
    input.Update();
    const std::vector<Seen> expected = {
        {'m', 3.0, 3.0, {10, 20}},   {'s', 3.0, 3.0, {10, 20}},   {'p', 3.0, 3.0, {10, 20}},
        {'m', 3.01, 3.01, {30, 40}}, {'c', 3.0, 3.01, {30, 40}},  {'m', 3.02, 3.02, {50, 60}},
        {'s', 3.02, 3.02, {50, 60}}, {'p', 3.02, 3.02, {50, 60}}, {'c', 3.02, 3.03, {50, 60}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(input.pointer().WasPressedThisFrame());
    EXPECT_TRUE(input.pointer().WasReleasedThisFrame());
    // A frame without events clears both flags, since they describe one frame only.
    input.Update();
    EXPECT_FALSE(input.pointer().WasPressedThisFrame());
    EXPECT_FALSE(input.pointer().WasReleasedThisFrame());
}

TEST_F(TouchFixture, SecondFingerIsIgnoredAndThePrimaryEndsWithTheFirst) {
    Touch(Type::TouchDown, 1, {10, 10}, 1.0);
    Touch(Type::TouchDown, 2, {500, 500}, 1.1);
    Touch(Type::TouchMove, 2, {600, 600}, 1.2);
    input.Update();
    // Finger 2 has already moved to (600,600), but position and press time still belong to finger
    // 1.
    EXPECT_EQ(input.touchscreen().Position(), (Vector2{10, 10}));
    EXPECT_EQ(input.touchscreen().PressTime(), 1.0);
    Touch(Type::TouchUp, 1, {20, 20}, 1.3);
    // Finger 2 is still down when finger 1 lifts, yet it does not take over as the primary touch.
    // Its move and release add nothing, and the pointer stays at (20,20), where finger 1 left.
    Touch(Type::TouchMove, 2, {700, 700}, 1.4);
    Touch(Type::TouchUp, 2, {700, 700}, 1.5);
    input.Update();
    const std::vector<Seen> expected = {
        {'m', 1.0, 1.0, {10, 10}}, {'s', 1.0, 1.0, {10, 10}}, {'p', 1.0, 1.0, {10, 10}},
        {'m', 1.3, 1.3, {20, 20}}, {'c', 1.0, 1.3, {20, 20}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(input.touchscreen().IsPressed());
    EXPECT_EQ(input.pointer().Position(), (Vector2{20, 20}));
}

TEST_F(TouchFixture, DisabledActionsStaySilent) {
    asset->Disable();
    EXPECT_FALSE(asset->enabled());
    Touch(Type::TouchDown, 1, {10, 10}, 1.0);
    Touch(Type::TouchUp, 1, {20, 20}, 1.1);
    input.Update();
    EXPECT_TRUE(seen.empty());

    // Disabling during a press forgets it: the release reports nothing, even once enabled again.
    asset->Enable();
    Touch(Type::TouchDown, 1, {30, 30}, 2.0);
    input.Update();
    // Disabling the map has to silence its actions as disabling the whole asset does. The move to
    // (40,40) falls into this gap.
    asset->FindActionMap("Touch")->Disable();
    Touch(Type::TouchMove, 1, {40, 40}, 2.1);
    input.Update();
    asset->Enable();
    // The finger already was at (40,40), so no move is due, and the press was forgotten, so no
    // cancel is due either.
    Touch(Type::TouchUp, 1, {40, 40}, 2.2);
    input.Update();
    const std::vector<Seen> expected = {
        {'m', 2.0, 2.0, {30, 30}}, {'s', 2.0, 2.0, {30, 30}}, {'p', 2.0, 2.0, {30, 30}}};
    EXPECT_EQ(seen, expected);

    // One action alone.
    seen.clear();
    // With the position action off, a press gives just 's' and 'p' without the 'm' before them,
    // and the contact action works on alone.
    position->Disable();
    EXPECT_TRUE(contact->enabled());
    Touch(Type::TouchDown, 1, {50, 50}, 3.0);
    input.Update();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, 's');
}

TEST_F(TouchFixture, BindingMaskKeepsOnlyItsGroup) {
    // The shipped bindings belong to the group "Touch", so this mask shuts them all out even
    // though the actions stay enabled.
    asset->SetBindingMask(std::string("Keyboard"));
    Touch(Type::TouchDown, 1, {10, 10}, 1.0);
    input.Update();
    EXPECT_TRUE(seen.empty());
    // The group name is matched without regard to case.
    asset->SetBindingMask(std::string("touch"));
    // The finger went down while the mask hid it. After the mask changes, the move is reported,
    // but the contact is not started late, so there is one notification.
    Touch(Type::TouchMove, 1, {20, 20}, 1.1);
    input.Update();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TouchFixture, UnsubscribingOneOfTwoIdenticalSubscriptionsLeavesOne) {
    // Inside a TEST_F body this has the type of the test's own class. self gives it the type
    // TouchFixture, to which the handler belongs and with which SetUp subscribed.
    TouchFixture* self = this;
    // Adds a second subscription equal to the one from SetUp. The two are counted separately, so
    // one Unsubscribe leaves one call per press.
    contact->started.Subscribe(self, &TouchFixture::OnStarted);
    contact->started.Unsubscribe(self, &TouchFixture::OnStarted);
    EXPECT_TRUE(contact->started.HasSubscribers());
    Touch(Type::TouchDown, 1, {10, 10}, 1.0);
    input.Update();
    int started = 0;
    for (const auto& s : seen) started += s.what == 's';
    EXPECT_EQ(started, 1);
    contact->started.Unsubscribe(self, &TouchFixture::OnStarted);
    EXPECT_FALSE(contact->started.HasSubscribers());
}

// A screen that leaves (dropping its input) from inside a notification.
struct Leaver {
    std::unique_ptr<InputActionAsset> asset;
    int calls = 0;
    // Destroys the asset, with the action that is just notifying, before the call returns. Whoever
    // made the call must not touch that action again.
    void Leave(const CallbackContext&) {
        ++calls;
        asset.reset();
    }
};

TEST(InputSystem, AnAssetDroppedInsideItsNotificationHearsNothingMore) {
    InputSystem input;
    Leaver leaver;
    leaver.asset = InputActionAsset::FromJson(ShippedText(), "InputMaster", &input);
    // An action can be found without its map's name. This pointer is dead once Leave has run, so
    // it is not used after Update.
    auto* contact = leaver.asset->FindAction("PrimaryContact", true);
    contact->started.Subscribe(&leaver, &Leaver::Leave);
    contact->performed.Subscribe(&leaver, &Leaver::Leave);
    leaver.asset->Enable();
    input.Enqueue(InputEvent::Touch(Type::TouchDown, 1, {1, 1}, 1.0));
    input.Enqueue(InputEvent::Touch(Type::TouchUp, 1, {2, 2}, 1.1));
    input.Update();
    // The press would go on to performed, but the asset is gone after started, so Leave runs once.
    EXPECT_EQ(leaver.calls, 1);
    // The queued release must still reach the touchscreen, although no action is left to hear of
    // it.
    EXPECT_FALSE(input.touchscreen().IsPressed());
}

TEST(InputSystem, AssetWithoutSystemReadsZeroAndOutlivingItsSystemIsSafe) {
    // Without a system there are no devices to read, so values are zero rather than an error.
    auto alone = InputActionAsset::FromJson(ShippedText(), "InputMaster");
    EXPECT_EQ(alone->FindAction("PrimaryPosition")->ReadValue<Vector2>(), (Vector2{}));
    std::unique_ptr<InputActionAsset> survivor;
    {
        InputSystem input;
        survivor = InputActionAsset::FromJson(ShippedText(), "InputMaster", &input);
        input.Enqueue(InputEvent::Touch(Type::TouchDown, 1, {5, 6}, 1.0));
        input.Update();
        // Enable is not called for this asset, yet the value is there: reading does not depend on
        // notifications.
        EXPECT_EQ(survivor->FindAction("PrimaryPosition")->ReadValue<Vector2>(), (Vector2{5, 6}));
    }
    // The system was destroyed at the end of the block and must have cleared the asset's link to
    // it. From then on the asset reads zero again, like one that never had a system.
    EXPECT_EQ(survivor->inputSystem(), nullptr);
    EXPECT_EQ(survivor->FindAction("PrimaryPosition")->ReadValue<Vector2>(), (Vector2{}));
}

TEST(InputSystem, KeyboardFlagsLastOneFrameWhileHeldLasts) {
    InputSystem input;
    // Queues a key change at time 0; the flags tested here go by frames, not by event times.
    auto key = [&](Type t, Key k) { input.Enqueue(InputEvent::KeyChange(t, k, 0)); };
    key(Type::KeyDown, Key::LeftControl);
    key(Type::KeyDown, Key::S);
    input.Update();
    EXPECT_TRUE(input.keyboard().IsHeld(Key::LeftControl));
    EXPECT_TRUE(input.keyboard().WasPressedThisFrame(Key::S));
    EXPECT_FALSE(input.keyboard().WasPressedThisFrame(Key::A));
    EXPECT_FALSE(input.IsBackPressedThisFrame());

    key(Type::KeyDown, Key::S);  // a repeat while held is no new press
    input.Update();
    EXPECT_TRUE(input.keyboard().IsHeld(Key::S));
    EXPECT_FALSE(input.keyboard().WasPressedThisFrame(Key::S));

    key(Type::KeyUp, Key::S);
    // Back and Escape both count as the back command, which is why the frame with LeftControl and
    // S did not report it.
    key(Type::KeyDown, Key::Back);
    input.Update();
    EXPECT_FALSE(input.keyboard().IsHeld(Key::S));
    EXPECT_TRUE(input.keyboard().WasReleasedThisFrame(Key::S));
    EXPECT_TRUE(input.IsBackPressedThisFrame());

    // An empty frame ends the pressed and released flags, but LeftControl was never released and
    // stays held.
    input.Update();
    EXPECT_FALSE(input.keyboard().WasReleasedThisFrame(Key::S));
    EXPECT_FALSE(input.IsBackPressedThisFrame());
    EXPECT_TRUE(input.keyboard().IsHeld(Key::LeftControl));

    key(Type::KeyDown, Key::Escape);
    key(Type::KeyUp, Key::Escape);
    input.Update();
    EXPECT_TRUE(input.IsBackPressedThisFrame()) << "a tap inside one frame still counts";
}

// Logs the phases and start times of one action in step, so that entry i of both lists belongs to
// the same notification.
struct Counter {
    std::vector<char> phases;
    std::vector<double> starts;
    void Started(const CallbackContext& c) { phases.push_back('s'), starts.push_back(c.startTime()); }
    void Performed(const CallbackContext& c) { phases.push_back('p'), starts.push_back(c.startTime()); }
    void Canceled(const CallbackContext& c) { phases.push_back('c'), starts.push_back(c.startTime()); }
};

TEST(InputSystem, KeyAndPointerBindingsDriveTheirActions) {
    // Leaves out ids, groups and control schemes, which a description may lack. Each binding
    // drives a different action from another kind of control.
    const std::string text = R"({"name": "Desk", "maps": [{"name": "Menu", "actions": [
        {"name": "Back", "type": "Button"}, {"name": "Click", "type": "Button"}, {"name": "Aim", "type": "PassThrough"}],
      "bindings": [{"path": "<Keyboard>/escape", "action": "Back"}, {"path": "<Pointer>/press", "action": "Click"},
                   {"path": "<Pointer>/position", "action": "Aim"}]}]})";
    InputSystem input;
    auto asset = InputActionAsset::FromJson(text, "desk.inputactions", &input);
    asset->Enable();
    Counter back, click;
    // performed is not subscribed for this action, so its log holds just 's' and 'c', while Click
    // logs three phases.
    auto* backAction = asset->FindAction("Back", true);
    backAction->started.Subscribe(&back, &Counter::Started);
    backAction->canceled.Subscribe(&back, &Counter::Canceled);
    auto* clickAction = asset->FindAction("Click", true);
    clickAction->started.Subscribe(&click, &Counter::Started);
    clickAction->performed.Subscribe(&click, &Counter::Performed);
    clickAction->canceled.Subscribe(&click, &Counter::Canceled);

    input.Enqueue(InputEvent::KeyChange(Type::KeyDown, Key::Space, 0.5));  // not bound
    input.Enqueue(InputEvent::KeyChange(Type::KeyDown, Key::Escape, 1.0));
    input.Enqueue(InputEvent::Touch(Type::TouchDown, 3, {40, 50}, 1.2));
    input.Update();
    EXPECT_EQ(backAction->ReadValue<float>(), 1.0f);
    // The touch also moves the pointer, so bindings to "<Pointer>" follow a finger.
    EXPECT_EQ(asset->FindAction("Aim")->ReadValue<Vector2>(), (Vector2{40, 50}));
    input.Enqueue(InputEvent::KeyChange(Type::KeyUp, Key::Escape, 2.0));
    input.Enqueue(InputEvent::Touch(Type::TouchUp, 3, {40, 50}, 2.5));
    input.Update();
    EXPECT_EQ(back.phases, (std::vector<char>{'s', 'c'}));
    // Escape is released at 2.0, but the cancel still gives 1.0, the time of the press. Click
    // likewise keeps 1.2 in its three entries.
    EXPECT_EQ(back.starts, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(click.phases, (std::vector<char>{'s', 'p', 'c'}));
    EXPECT_EQ(click.starts, (std::vector<double>{1.2, 1.2, 1.2}));
}

}  // namespace
