/*
 * Checks the helpers the games share: singletons, background music, analytics events and the
 * screenshot key. The singleton and music tests build a bare Engine with small screens made by
 * lambdas and step it by hand, while the analytics and screenshot tests need a host and use
 * HeadlessRunner. The log and the analytics flag are static and outlive a test, so tests that
 * depend on them set them at the start and put them back at the end.
 */
#include <gtest/gtest.h>

#include "common/analytics_events.h"
#include "common/analytics_initialization.h"
#include "common/background_music.h"
#include "common/persistent_singleton.h"
#include "common/screenshot.h"
#include "common/singleton.h"
#include "heistgrid/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/log.h"
#include "platform/runtime/headless_runner.h"

using engine::Engine;
using engine::Log;

namespace {
// Passes itself as the template argument, so Instance returns a Keeper pointer and needs no cast.
struct Keeper : PersistentSingleton<Keeper> {};

// LoadScreen only asks for the load; applying it here builds the screen at once, without running a
// frame.
void Load(Engine& e, int screen) {
    e.LoadScreen(screen);
    e.ApplyPendingLoad();
}
}  // namespace

TEST(Singletons, FindTheScreensInstanceOrMakeOneAndWarnOnDuplicatesOnce) {
    // The duplicate error below is expected, so it is kept off the console; clearing the log lets
    // the test count errors from zero.
    Log::SetEcho(false);
    Log::Clear();
    Engine e;
    int made = 0;
    e.SetScreens({{"one", [](Engine& en) { en.CreateObject("GM")->AddComponent<Heistgrid::GameManager>(); }},
                  {"two", [](Engine& en) {
                       en.CreateObject("A")->AddComponent<Heistgrid::GameManager>();
                       en.CreateObject("B")->AddComponent<Heistgrid::GameManager>();
                   }},
                  {"none", [&made](Engine&) { ++made; }}});
    Load(e, 0);
    EXPECT_EQ(&Heistgrid::GameManager::Instance()->object(), e.FindPath("GM"));
    EXPECT_TRUE(Log::Errors().empty());

    e.LoadScreen(1);
    e.Step(0.01);
    auto* dup = Heistgrid::GameManager::Instance();
    EXPECT_NE(dup->object().name(), "GM") << "after a load the new screen's instance is found";
    // Asks a second time on purpose: the same instance must come back, and the log must still hold
    // one error after both calls.
    EXPECT_EQ(Heistgrid::GameManager::Instance(), dup);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_EQ(Log::Errors()[0], "There is more than one GameManager in the scene.");

    // This screen creates no objects, so the next Instance call has nothing to find and must make
    // its own.
    e.LoadScreen(2);
    e.Step(0.01);
    auto* fresh = Heistgrid::GameManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->object().internal());
    EXPECT_FALSE(fresh->grid) << "a made instance has no editor-set fields";
    Log::SetEcho(true);
}

TEST(Singletons, APersistentSingletonKeepsTheFirstAndRemovesLaterObjects) {
    Engine e;
    e.SetScreens({{"s", [](Engine& en) { en.CreateObject("K")->AddComponent<Keeper>(); }}});
    Load(e, 0);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // The reload runs the screen's lambda again and so creates a second Keeper beside the one that
    // survived; the steps after it give the engine time to remove the newcomer.
    e.Reload();
    e.Step(0.01);
    e.Step(0.01);
    EXPECT_EQ(Keeper::Instance(), first);
    int keepers = 0;
    // Counts components over all objects, because Instance alone would not reveal a duplicate left
    // behind.
    e.ForEachObject([&](engine::Object& o) { keepers += o.GetComponent<Keeper>() ? 1 : 0; });
    EXPECT_EQ(keepers, 1);
}

// Music follows the opposite rule to the persistent singleton above: here the newcomer stays and
// the survivor goes.
TEST(Music, OneMusicObjectSurvivesAndANewScreensOwnReplacesIt) {
    engine::NullAudioDevice audio;
    Engine e;
    // The engine keeps a pointer to the device, which is declared before it and therefore
    // destroyed after it.
    e.SetService<engine::AudioDevice>(&audio);
    auto music = [](Engine& en) { BackgroundMusic::Create(en, "audio/music_loop.wav"); };
    e.SetScreens({{"home", music}, {"select", [](Engine&) {}}, {"home again", music}});
    Load(e, 0);
    // The reference turns false once its object is destroyed, so it can tell the first music
    // object from a later one with the same name.
    engine::Ref<engine::Object> first = e.FindPath("Music");
    e.LoadNext();
    e.Step(0.01);
    EXPECT_TRUE(first) << "the music survives the load";
    EXPECT_EQ(audio.CurrentMusic(), "audio/music_loop.wav");
    e.LoadNext();
    e.Step(0.01);
    e.Step(0.01);
    EXPECT_FALSE(first) << "the newcomer removed the survivor";
    int count = 0;
    e.ForEachObject([&](engine::Object& o) { count += o.GetComponent<BackgroundMusic>() ? 1 : 0; });
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(audio.MusicPlaying()) << "the removed one does not stop the newcomer's music";
}

TEST(Analytics, EventsBeforeStartUpAreDroppedAndEachEventCarriesOneParameter) {
    // The flag is static, so a test that ran earlier in this process could have left it set.
    AnalyticsEvents::analyticsInitialized = false;
    engine::GameHost::Config config;
    config.screens = {{"empty", [](Engine&) {}}};
    engine::HeadlessRunner run(std::move(config));
    auto& service = run.host().analytics();
    AnalyticsEvents::SendLevelStartEvent(3);
    EXPECT_TRUE(service.records().empty());

    // Adding the component is enough to start analytics: the checks below run without a frame in
    // between. The start-up event is the first record, which shows that the event sent earlier was
    // dropped and not queued.
    run.engine().CreateObject("Start")->AddComponent<AnalyticsInitialization>();
    EXPECT_TRUE(AnalyticsEvents::analyticsInitialized);
    EXPECT_TRUE(service.started());
    EXPECT_TRUE(service.options().crashReporting && service.options().logging && service.options().messaging);
    EXPECT_EQ(service.options().logLevel, engine::AnalyticsService::LogLevel::Verbose);
    ASSERT_EQ(service.records().size(), 1u);
    EXPECT_EQ(service.records()[0].name, "a_Game Start");
    EXPECT_TRUE(service.records()[0].parameters.empty());

    AnalyticsEvents::SendLevelStartEvent(3);
    AnalyticsEvents::SendLevelFinishEvent(3);
    AnalyticsEvents::SendVisitedScreenEvent("Rate_Us", "visited");
    // Four records are the start-up event and the three just sent, so the indexes below follow the
    // order of sending.
    ASSERT_EQ(service.records().size(), 4u);
    EXPECT_EQ(service.records()[1].parameters, (std::map<std::string, std::string>{{"level_start", "3"}}));
    EXPECT_EQ(service.records()[2].parameters, (std::map<std::string, std::string>{{"level_finished", "3"}}));
    EXPECT_EQ(service.records()[3].parameters, (std::map<std::string, std::string>{{"Rate_Us", "visited"}}));
    AnalyticsEvents::analyticsInitialized = false;
}

TEST(ScreenshotKey, LeftControlWithSCapturesAndEitherAloneDoesNot) {
    Log::SetEcho(false);
    Log::Clear();
    engine::GameHost::Config config;
    config.screens = {{"empty", [](Engine&) {}}};
    config.boot = [](Engine& e) { e.CreateObject("Screenshot")->AddComponent<Screenshot>(); };
    engine::HeadlessRunner run(std::move(config));
    run.RunFrames(1);
    // Both keys are pressed here, but one after the other, so they are not down together and
    // nothing may be captured.
    run.Key("S");
    run.Key("LeftControl");
    EXPECT_TRUE(run.host().application().captures().empty());
    // Holds the key down over the following frames, so both S presses happen while it is held.
    run.KeyDown("LeftControl");
    run.RunFrames(1);
    run.Key("S");
    run.Key("S");
    run.KeyUp("LeftControl");
    run.RunFrames(1);
    // Two presses give two captures under the same name; the number does not go up between them.
    EXPECT_EQ(run.host().application().captures(), (std::vector<std::string>{"Screenshot_1.png", "Screenshot_1.png"}));
    int logged = 0;
    for (auto& d : Log::Debugs()) logged += d == "ScreenShot captured";
    EXPECT_EQ(logged, 2);
    Log::SetEcho(true);
}
