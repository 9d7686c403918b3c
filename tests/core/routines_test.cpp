/*
 * Checks timed work on a component: coroutines that wait for a frame, a number of seconds or a
 * condition, and delayed or repeating calls made through a method pointer. The tests step an
 * Engine by hand at 60 frames a second and read Walker's log and counter. The two kinds end
 * differently: switching the object off ends its routines, while its delayed calls still run.
 * Destroying the object ends both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

struct Walker : Component {
    std::vector<std::string> log;
    bool flag = false;
    int ticks = 0;

    Routine Waits() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("next frame");
        co_await Seconds{1.0};
        log.push_back("one second");
        co_await Until{[this] { return flag; }};
        log.push_back("flag");
    }
    // Counts once inside StartRoutine and then once a frame, so a single Step leaves ticks at 2.
    // The loop has no end of its own; it has to be stopped from outside.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    void Ping() { log.push_back("ping at " + std::to_string(engine().frameCount())); }
    void Pong() { log.push_back("pong"); }
};

// Runs frames until `pred` or a frame limit; returns the frames run.
template <class P>
int RunUntil(Engine& e, P pred, int limit = 10000) {
    int n = 0;
    while (!pred() && n < limit) {
        e.Step(kDt);
        ++n;
    }
    return n;
}
}  // namespace

TEST(Routines, RunAtOnceToTheFirstWaitThenResumeOnFramesSecondsAndConditions) {
    Engine e;
    auto* w = e.CreateObject("w")->AddComponent<Walker>();
    w->StartRoutine(w->Waits());
    EXPECT_EQ(w->log, std::vector<std::string>{"begin"});
    e.Step(kDt);
    EXPECT_EQ(w->log.back(), "next frame");
    double startedAt = e.time();
    // The one-second wait ends on the first frame whose time is at least a second later: frame 60.
    int frames = RunUntil(e, [&] { return w->log.back() == "one second"; });
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(e.time() - startedAt, 1.0, 1e-9);
    // The predicate is never true, so this runs exactly ten frames, enough to show that passing
    // time alone does not end the wait.
    RunUntil(e, [] { return false; }, 10);
    EXPECT_EQ(w->log.back(), "one second") << "waits for the condition";
    w->flag = true;
    e.Step(kDt);
    EXPECT_EQ(w->log.back(), "flag");
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST(Routines, EndWithTheirObjectSwitchedOffOrDestroyedButNotWithTheComponentDisabled) {
    Engine e;
    Object* o = e.CreateObject("o");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Ticker());
    e.Step(kDt);
    EXPECT_EQ(w->ticks, 2);
    w->SetEnabled(false);
    e.Step(kDt);
    EXPECT_EQ(w->ticks, 3) << "disabling the component alone keeps its routines";
    o->SetActive(false);
    e.Step(kDt);
    EXPECT_EQ(w->ticks, 3);
    EXPECT_EQ(e.routineCount(), 0u);
    o->SetActive(true);
    // Switching the object back on does not bring the old routine back, so a new one is started to
    // give Destroy something to end.
    w->StartRoutine(w->Ticker());
    e.Destroy(o);
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST(Routines, StopRoutineAndStopAll) {
    Engine e;
    auto* w = e.CreateObject("o")->AddComponent<Walker>();
    auto a = w->StartRoutine(w->Ticker());
    w->StartRoutine(w->Waits());
    w->StopRoutine(a);
    e.Step(kDt);
    // The one tick comes from the start itself; the routine was stopped before any frame could
    // resume it. The routine still counted below is Waits.
    EXPECT_EQ(w->ticks, 1);
    EXPECT_EQ(e.routineCount(), 1u);
    w->StopAllRoutines();
    e.Step(kDt);
    EXPECT_EQ(e.routineCount(), 0u);
}

TEST(DelayedCalls, RunWhenDueSurviveSwitchingOffAndEndWithDestroyOrCancel) {
    Engine e;
    Object* o = e.CreateObject("o");
    auto* w = o->AddComponent<Walker>();
    w->Invoke(&Walker::Ping, 1.0);
    w->Invoke(&Walker::Pong, 0.5);
    EXPECT_TRUE(w->IsInvoking(&Walker::Ping));
    w->CancelInvoke(&Walker::Pong);
    EXPECT_FALSE(w->IsInvoking(&Walker::Pong));
    o->SetActive(false);
    // After 59 frames the time is just short of one second, so nothing is due. The 60th frame
    // makes the call, and the object is switched off all the while.
    for (int i = 0; i < 59; ++i) e.Step(kDt);
    EXPECT_TRUE(w->log.empty());
    e.Step(kDt);
    EXPECT_EQ(w->log, std::vector<std::string>{"ping at 60"});

    o->SetActive(true);
    w->Invoke(&Walker::Ping, 0.1);
    // The call is due about six frames from here and the object goes at the end of the next one,
    // so the 20 frames below run well past the due time.
    e.Destroy(o);
    e.Step(kDt);
    for (int i = 0; i < 20; ++i) e.Step(kDt);
    SUCCEED() << "no call reached the destroyed component (ASan would catch it)";
}

TEST(DelayedCalls, RepeatingCallsAndCancelAll) {
    Engine e;
    auto* w = e.CreateObject("o")->AddComponent<Walker>();
    w->InvokeEvery(&Walker::Pong, 0.0, 0.5);
    for (int i = 0; i < 60; ++i) e.Step(kDt);
    EXPECT_EQ(w->log.size(), 3u);  // at 0, 0.5 and 1.0 s
    w->CancelInvoke();
    for (int i = 0; i < 60; ++i) e.Step(kDt);
    EXPECT_EQ(w->log.size(), 3u);
}

TEST(GameTime, StandsStillWhilePaused) {
    Engine e;
    auto* w = e.CreateObject("o")->AddComponent<Walker>();
    w->StartRoutine(w->Ticker());
    e.Step(kDt);
    double t = e.time();
    e.SetPaused(true);
    for (int i = 0; i < 10; ++i) e.Step(kDt);
    EXPECT_EQ(e.time(), t);
    // One tick from the start and one from the frame before the pause: the ten paused steps
    // resumed nothing.
    EXPECT_EQ(w->ticks, 2);
    e.SetPaused(false);
    e.Step(kDt);
    EXPECT_EQ(w->ticks, 3);
}
