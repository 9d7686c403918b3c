// The engine's own costs: a frame of a screen of 1,000 updating objects, and 1,000 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace {
// Turns 90 degrees a second, which is 1.5 degrees in a step of 1/60 s, so taking off one full turn
// is enough to stay within 360.
struct Spinner : engine::Component {
    float angle = 0;
    void OnUpdate() override {
        angle += engine::Time::deltaTime() * 90.0f;
        if (angle > 360) angle -= 360;
    }
};

struct Waiter : engine::Component {
    int rounds = 0;
    engine::Routine Wait() {
        for (;;) {
            // Waits run from 0.5 s to 1.1 s and repeat every seven rounds: round 6 waits 1.1 s and
            // round 7 waits 0.5 s again.
            co_await engine::Seconds{0.5 + (rounds % 7) * 0.1};
            ++rounds;
        }
    }
};

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    engine::Engine e;
    e.SetScreens({{"s", [](engine::Engine& en) {
                       for (int i = 0; i < 1000; ++i) en.CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
                   }}});
    e.LoadScreen(0);
    e.ApplyPendingLoad();
    // One untimed step, so that the work of the first frame stays out of the measurement.
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations());  // frames
}
BENCHMARK(BM_FrameOf1000UpdatingObjects);

void BM_FrameWith1000TimerRoutines(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto* w = e.CreateObject("w")->AddComponent<Waiter>();
        // Different starting rounds spread the routines over the seven wait lengths, so they do
        // not all wake in the same frame.
        w->rounds = i;
        w->StartRoutine(w->Wait());
    }
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWith1000TimerRoutines);
}  // namespace

BENCHMARK_MAIN();
