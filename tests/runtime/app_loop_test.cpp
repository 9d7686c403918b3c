// The application's loop on a fake backend: its pacing of a window, the sound device started after
// the first shown frame, a key let go a frame late, the switch between picker and game, captures
// and the first game made while the window opens. The scripts, the exit-status table and the
// browser tests play the real backends through the same loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/runtime/app_loop.h"
#include "platform/runtime/frame_pacing.h"
#include "platform/store/memory_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Draws nothing; each Draw shows something new when `shows` says so (nothing past its end).
class FakeRenderer : public Renderer {
public:
    // The answer depends on how many draws came before. With shows = {false, false, true} the
    // third draw is the first that changes anything, and with the default only the very first
    // does.
    void Draw(const DrawList&) override {
        changed_ = draws_ < shows.size() && shows[draws_];
        ++draws_;
    }
    bool Changed() const override { return changed_; }
    // Counts a frame only if the last draw changed it, then clears the flag, so presenting twice
    // after one draw counts once.
    void Present() override {
        if (changed_) ++presents_;
        changed_ = false;
    }
    std::uint64_t Presents() const override { return presents_; }
    // Writes no file. The path is noted before the result is decided, so a test can see where a
    // failed capture was meant to go.
    bool SavePng(const fs::path& file, std::string& error) override {
        saved.push_back(file);
        if (failSaves) error = file.string() + ": cannot be written";
        return !failSaves;
    }

    void Forget() override { ++forgotten; }

    std::vector<bool> shows{true};
    std::vector<fs::path> saved;
    bool failSaves = false;
    int forgotten = 0;

private:
    std::size_t draws_ = 0;
    std::uint64_t presents_ = 0;
    bool changed_ = false;
};

struct FakeBackend;

// Remembers how many frames had been shown when it was started.
class FakeAudio : public NullAudioDevice {
public:
    // Both references point into the backend, so the list of starts survives the device, and the
    // backend must outlive every device it makes.
    explicit FakeAudio(std::vector<std::uint64_t>& starts, const Renderer& screen) : starts_(starts), screen_(screen) {}
    bool Start() override {
        starts_.push_back(screen_.Presents());
        return true;
    }

private:
    std::vector<std::uint64_t>& starts_;
    const Renderer& screen_;
};

// A clock that moves only by the waits the loop asks for; events handed out one poll at a time.
struct FakeBackend : Backend {
    // Notes the calling thread even when opening fails. A non-empty openError is what makes it
    // fail.
    bool Open(std::string& error) override {
        openThread = std::this_thread::get_id();
        if (!openError.empty()) error = openError;
        return openError.empty();
    }
    bool OpensAlongside() const override { return alongside; }
    void PrepareFirstFrame(const DrawList& first) override {
        prepareThread = std::this_thread::get_id();
        firstCommands = first.commands.size();
    }
    // A default thread id stands for no thread. When the window opens alongside, `taken` therefore
    // becomes true only if PrepareFirstFrame ran before this call.
    void TakeFirstFrame() override { taken = prepareThread != std::thread::id() || !alongside; }
    std::vector<BackendEvent> Poll() override {
        // The counter goes on rising after the scripted polls are used up, and those later polls
        // are empty. That makes `polled` the index of the next poll, which a test can use to plant
        // an event during a run.
        const std::size_t i = polled++;
        return i < polls.size() ? polls[i] : std::vector<BackendEvent>{};
    }
    // Returns at once and adds the wait to the clock, so a run with long idle frames takes no real
    // time.
    void WaitForInput(double seconds) override {
        waits.push_back(seconds);
        clock += seconds;
    }
    void Report(const std::string& message) override { reports.push_back(message); }
    Renderer* renderer() override { return &screen; }
    std::unique_ptr<AudioDevice> MakeAudio() override { return std::make_unique<FakeAudio>(soundStarts, screen); }
    // The name is noted before the failure check, so refused attempts are listed as well. On
    // failure `folder` is left as it was, and only the error and a null store come back.
    std::unique_ptr<Store> OpenStore(const std::string& game, const std::string&, fs::path& folder, std::string& error) override {
        stores.push_back(game);
        if (failStores) {
            error = game + "/progress.db: is read-only";
            return nullptr;
        }
        folder = fs::path("saves") / game;
        return std::make_unique<MemoryStore>();
    }
    bool OpenUrl(const std::string&) override { return true; }
    double Now() override { return clock; }

    FakeRenderer screen;
    std::vector<std::vector<BackendEvent>> polls;
    std::size_t polled = 0;
    std::vector<double> waits;
    double clock = 100;
    std::vector<std::string> reports, stores;
    std::vector<std::uint64_t> soundStarts;
    std::string openError;
    bool failStores = false;
    bool alongside = false, taken = false;
    std::thread::id openThread, prepareThread;
    std::size_t firstCommands = 0;
};

// A component that runs a test's function every frame.
class Probe : public Component {
public:
    // May be empty, as for the games made with nullptr, which then only show their picture.
    std::function<void(Probe&)> step;
    int frame = 0;
    void OnUpdate() override {
        // Raised before the step runs, so a step sees 1 on its first frame. Each game builds a new
        // probe, so the count starts again with it.
        ++frame;
        if (step) step(*this);
    }
};

Settings TestSettings() {
    Settings s;
    s.analyticsKey = "ABCDEFGHIJ0123456789";
    s.storeHost = "https://apps.example.com";
    s.developerId = "maker";
    s.packageIdentifier = "com.example.puzzles";
    return s;
}

// Games of one screen each: a picture on a canvas and a probe running `steps[name]`.
AppLoop::ConfigMaker Games(std::map<std::string, std::function<void(Probe&)>> steps, std::vector<std::string>* made = nullptr) {
    // The steps are copied into the maker, so the map passed in may be a temporary. `made` is kept
    // as a plain pointer and has to outlive the maker. A name is added to it before the lookup, so
    // unknown games are listed too.
    return [steps, made](const std::string& name, std::string& error) -> std::optional<GameHost::Config> {
        if (made) made->push_back(name);
        if (!steps.count(name)) {
            error = "no game " + name;
            return std::nullopt;
        }
        GameHost::Config c;
        c.settings = TestSettings();
        // Copied again for the screen's builder, which can then run after this call has returned.
        auto step = steps.at(name);
        c.screens = {{"only", [step](Engine& e) {
                          Object* canvas = e.CreateObject("Canvas");
                          canvas->AddComponent<Canvas>();
                          // The only thing on the screen that draws, so the first frame consists
                          // of a single draw command.
                          Object* picture = e.CreateObject("Picture", canvas);
                          picture->AddComponent<RectTransform>()->size = {100, 100};
                          picture->AddComponent<Image>()->color = Color::White();
                          e.CreateObject("Probe")->AddComponent<Probe>()->step = step;
                      }}};
        return c;
    };
}

// The service pointer is not checked, so this is meant for probes run by an AppLoop, where the
// Application service exists.
Application& App(Probe& p) { return *p.engine().Service<Application>(); }

BackendEvent KeyEvent(BackendEvent::Type type, const char* key) { return BackendEvent::Key(type, key, 0); }

}  // namespace

TEST(FramePacing, FullRateWhileBusyLongerFramesWhenIdleLongestInTheBackground) {
    // The object remembers how long nothing has happened, so the steps below have to be fed to the
    // same instance in order.
    FramePacing pacing;
    struct Step {
        bool busy, paused;
        double period;
    };
    std::vector<Step> steps = {{true, false, FramePacing::kFrame}};
    // Starts at 1 and so adds kIdleAfterFrames - 1 still frames at the full rate. The next still
    // frame, number kIdleAfterFrames, is the first long one.
    for (int i = 1; i < FramePacing::kIdleAfterFrames; ++i) steps.push_back({false, false, FramePacing::kFrame});
    steps.push_back({false, false, FramePacing::kIdleFrame});
    steps.push_back({false, false, FramePacing::kIdleFrame});
    steps.push_back({true, false, FramePacing::kFrame});  // input wakes it
    // Being paused outweighs being busy: input in the background does not bring the full rate
    // back.
    steps.push_back({true, true, FramePacing::kPausedFrame});
    steps.push_back({false, true, FramePacing::kPausedFrame});
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_DOUBLE_EQ(pacing.Period(steps[i].busy, steps[i].paused), steps[i].period) << "frame " << i + 1;
}

TEST(AppLoop, AWindowWaitsBetweenFramesAsThePacingSaysAndAHeadlessRunNever) {
    for (bool headless : {false, true}) {
        FakeBackend backend;
        backend.polls.resize(12);
        // Index 10 is the poll of frame 11, since one poll is taken per frame. The Pause one poll
        // later is sent once and stays in force for the frames after it.
        backend.polls[10] = {BackendEvent::Touch(BackendEvent::Type::TouchDown, 10, 10, 0)};
        BackendEvent pause;
        pause.type = BackendEvent::Type::Pause;
        backend.polls[11] = {pause};
        AppLoop::Options options;
        options.game = "a";
        options.headless = headless;
        // Fourteen frames give thirteen waits, as none follows the last one: eight at the full
        // rate, two idle, one full for the touch and two paused.
        options.maxFrames = 14;
        AppLoop loop(backend, Games({{"a", nullptr}}), options);
        EXPECT_EQ(loop.Run(), 0);
        if (headless) {
            EXPECT_TRUE(backend.waits.empty());
            continue;
        }
        // The first frame shows the screen; after eight still frames the wait grows; the touch of
        // frame 11 brings the full rate back; from frame 12 the application is in the background.
        std::vector<double> expected(8, FramePacing::kFrame);
        expected.insert(expected.end(), {FramePacing::kIdleFrame, FramePacing::kIdleFrame, FramePacing::kFrame,
                                         FramePacing::kPausedFrame, FramePacing::kPausedFrame});
        ASSERT_EQ(backend.waits.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(backend.waits[i], expected[i], 1e-9) << "after frame " << i + 1;
    }
}

TEST(AppLoop, TheSoundDeviceStartsOnceAFrameHasBeenShownAndAgainForEachGame) {
    FakeBackend backend;
    // The third draw is the first to show something, and no later draw does, so Presents stays at
    // 1 for the rest of the test.
    backend.screen.shows = {false, false, true};
    AppLoop::Options options;
    options.headless = true;
    // Called when a game ends, with its name and the name it asked for. Returning a name goes on
    // to that game, and nullopt ends the run.
    options.next = [](const std::string&, const std::string& asked) -> std::optional<std::string> {
        if (!asked.empty()) return asked;
        return std::nullopt;
    };
    // The empty name is the picker. Its probe asks for game "a" on frame 4, after the sound device
    // has already started on frame 3.
    AppLoop loop(backend, Games({{"", [](Probe& p) { if (p.frame == 4) App(p).StartGame("a"); }}, {"a", nullptr}}), options);
    ASSERT_TRUE(loop.Start());
    loop.Frame();
    loop.Frame();
    EXPECT_TRUE(backend.soundStarts.empty()) << "nothing shown yet";
    loop.Frame();
    EXPECT_EQ(backend.soundStarts, (std::vector<std::uint64_t>{1}));
    loop.Frame();  // the picker asks for a game; the game's first frame starts its own device
    EXPECT_EQ(loop.gameName(), "a");
    loop.Frame();
    // The second 1 is a second start, not a second shown frame. The count was already 1 when the
    // new game began, so its device starts on its first frame.
    EXPECT_EQ(backend.soundStarts, (std::vector<std::uint64_t>{1, 1}));
}

TEST(AppLoop, AKeyLetGoInThePollItWentDownInIsLetGoAFrameLater) {
    FakeBackend backend;
    using T = BackendEvent::Type;
    // Escape goes down and up within the first poll, so its release has to move to frame 2. S goes
    // down in the third poll and up in the fourth, and needs no delay.
    backend.polls = {{KeyEvent(T::KeyDown, "Escape"), KeyEvent(T::KeyUp, "Escape")}, {}, {KeyEvent(T::KeyDown, "S")}, {KeyEvent(T::KeyUp, "S")}};
    std::vector<std::string> seen;
    auto look = [&seen](Probe& p) {
        // The probe runs once per frame, so `seen` gets one entry for each, with Escape before the
        // bar and S after it. Frame 1 gives "pressed held|" and frame 5, with nothing left to
        // report, "|".
        const Keyboard& k = p.engine().Service<InputSystem>()->keyboard();
        auto state = [&k](Key key) {
            return std::string(k.WasPressedThisFrame(key) ? "pressed " : "") + (k.IsHeld(key) ? "held" : "") +
                   (k.WasReleasedThisFrame(key) ? "released" : "");
        };
        seen.push_back(state(Key::Escape) + "|" + state(Key::S));
    };
    AppLoop::Options options;
    options.headless = true;
    AppLoop loop(backend, Games({{"", look}}), options);
    ASSERT_TRUE(loop.Start());
    for (int i = 0; i < 5; ++i) loop.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed held|", "released|", "|pressed held", "|released", "|"}));
}

TEST(AppLoop, ThePickersGameComesBackToItAndTheWindowClosedEndsTheRun) {
    // app/'s rule: the picker's choice starts that game, whose quit comes back to the picker.
    std::vector<std::pair<std::string, std::string>> asked;
    // An empty string and nullopt mean different things here: the first is the picker's name and
    // goes back to it, the second ends the run. The choice is looked at first, so a game that asks
    // for another goes straight there.
    auto next = [&asked](const std::string& ended, const std::string& choice) -> std::optional<std::string> {
        asked.push_back({ended, choice});
        if (!choice.empty()) return choice;
        if (!ended.empty()) return std::string();
        return std::nullopt;
    };
    for (bool closeWindow : {false, true}) {
        FakeBackend backend;
        std::vector<std::string> made;
        asked.clear();
        int pickerVisits = 0;
        auto picker = [&](Probe& p) {
            // Counts visits on the first frame of each new probe. The counter is shared by both
            // visits, which lets the first one start the game and the second one quit.
            if (p.frame == 1) ++pickerVisits;
            if (p.frame == 3) pickerVisits < 2 ? App(p).StartGame("a") : App(p).Quit();
        };
        auto game = [&](Probe& p) {
            if (p.frame == 3 && !closeWindow) App(p).Quit();
            if (p.frame == 3 && closeWindow) {
                BackendEvent quit;
                quit.type = BackendEvent::Type::Quit;
                // The current frame's poll has already been taken, so `polled` is the index of the
                // next one. The list is lengthened first because that entry does not exist yet,
                // and the game sees the window close one frame later.
                backend.polls.resize(backend.polled + 1);
                backend.polls[backend.polled] = {quit};
            }
        };
        AppLoop::Options options;
        options.headless = true;
        options.next = next;
        AppLoop loop(backend, Games({{"", picker}, {"a", game}}, &made), options);
        ASSERT_TRUE(loop.Start());
        double lastTime = 0;
        int frames = 0;
        // The limit of 100 keeps a loop that never ends from hanging the test. The frame for which
        // Frame returns false is not counted, so three visits of three frames leave eight.
        while (frames < 100 && loop.Frame()) {
            ++frames;
            EXPECT_GE(loop.ScriptTime(), lastTime) << "a script's clock keeps rising across games";
            lastTime = loop.ScriptTime();
        }
        EXPECT_EQ(loop.Finish(), 0);
        if (closeWindow) {
            EXPECT_EQ(made, (std::vector<std::string>{"", "a"}));
            // Closing the window ends the run without asking `next` again, so the switch from the
            // picker to the game is the only entry.
            EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"", "a"}}));
        } else {
            EXPECT_EQ(made, (std::vector<std::string>{"", "a", ""}));
            // The three questions in order: the picker chose "a", then "a" quit without a choice
            // and led back to the picker, and last the picker quit, which gave nullopt.
            EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"", "a"}, {"a", ""}, {"", ""}}));
            EXPECT_NEAR(lastTime, 8 / 60.0, 1e-9) << "eight frames, over three games";
        }
        EXPECT_EQ(backend.stores, (std::vector<std::string>{"a"})) << "only a game has a store of its own";
        // Each game that closed for another let go of what its frames were drawn from.
        EXPECT_EQ(backend.screen.forgotten, static_cast<int>(made.size()) - 1);
    }
}

TEST(AppLoop, CapturesGoIntoTheGamesFolderAndOneNotWrittenFailsAHeadlessRun) {
    struct Case {
        std::string game;
        bool fail;
        fs::path file;
        int status;
    };
    Log::SetEcho(false);
    // The picker has no store folder, so its capture goes to dataDir. In the last case the frames
    // run to their end as usual, and only the unwritten capture turns the status into 1.
    for (const Case& c : std::vector<Case>{{"a", false, fs::path("saves") / "a" / "Screenshot_1.png", 0},
                                           {"", false, fs::path("data") / "Screenshot_1.png", 0},
                                           {"a", true, fs::path("saves") / "a" / "Screenshot_1.png", 1}}) {
        FakeBackend backend;
        backend.screen.failSaves = c.fail;
        AppLoop::Options options;
        options.game = c.game;
        options.headless = true;
        options.dataDir = "data";  // where a game without a folder (the picker) leaves its captures
        // The capture is asked for on frame 1, and one more frame follows before the run ends.
        options.maxFrames = 2;
        auto capture = [](Probe& p) {
            if (p.frame == 1) App(p).CaptureScreenshot("Screenshot_1.png");
        };
        AppLoop loop(backend, Games({{c.game, capture}}), options);
        EXPECT_EQ(loop.Run(), c.status) << c.file;
        // Exactly one save is expected, and the failing case also lists its path, because the fake
        // notes it before refusing.
        EXPECT_EQ(backend.screen.saved, (std::vector<fs::path>{c.file}));
    }
    // The checks in the loop are expectations, so a mismatch still gets here and the tests that
    // follow have their log echoed again.
    Log::SetEcho(true);
}

TEST(AppLoop, TheFirstGameIsMadeOnASecondThreadWhileTheWindowOpens) {
    FakeBackend backend;
    backend.alongside = true;
    std::thread::id makerThread;
    auto make = Games({{"a", nullptr}});
    // Wraps the usual maker to note which thread calls it. It holds `make` and `makerThread` by
    // reference, and both are declared before the loop so that they outlive it.
    auto watched = [&](const std::string& name, std::string& error) {
        makerThread = std::this_thread::get_id();
        return make(name, error);
    };
    AppLoop::Options options;
    options.game = "a";
    AppLoop loop(backend, watched, options);
    // No frame is run in this test, so opening the window, making the game and preparing and
    // taking its first frame all have to happen within Start.
    ASSERT_TRUE(loop.Start());
    // The window opens on the thread that called Start, and it is the game that moves to the other
    // one.
    EXPECT_EQ(backend.openThread, std::this_thread::get_id());
    EXPECT_NE(makerThread, std::this_thread::get_id());
    EXPECT_EQ(backend.prepareThread, makerThread) << "the first frame's pictures are read where the game was made";
    EXPECT_EQ(backend.firstCommands, 1u) << "the first screen's picture";
    EXPECT_TRUE(backend.taken);
}

TEST(AppLoop, AGameThatCannotStartEndsTheRunWithItsStatusAndWhy) {
    struct Case {
        const char* name;
        std::string game;
        bool failStores;
        std::string openError;
        int status;
        std::vector<std::string> reports;
    };
    // Each case has a single cause of failure, so it is clear which message to expect. A store
    // that cannot be opened has a status of its own, 2, while an unknown game and a missing window
    // both end with 1.
    for (const Case& c : std::vector<Case>{
             {"a store that cannot be opened", "a", true, "", 2, {"a/progress.db: is read-only"}},
             {"a game the maker does not know", "b", false, "", 1, {"no game b"}},
             {"no window", "a", false, "no display", 1, {"no display"}},
         }) {
        // Making the game beside the window must not change the outcome: the same status and the
        // same message, whichever of the two threads met the failure.
        for (bool alongside : {false, true}) {
            FakeBackend backend;
            backend.alongside = alongside;
            backend.failStores = c.failStores;
            backend.openError = c.openError;
            AppLoop::Options options;
            options.game = c.game;
            AppLoop loop(backend, Games({{"a", nullptr}}), options);
            EXPECT_EQ(loop.Run(), c.status) << c.name;
            // The whole list is compared, so a failure reported twice, or followed by a second
            // message, does not pass.
            EXPECT_EQ(backend.reports, c.reports) << c.name << (alongside ? ", made alongside" : "");
        }
    }
}
