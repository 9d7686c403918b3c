// Tileshift's 4 x 4 play screen through the offscreen renderer: a frame while tiles glide (the 16
// pieces come from the piece cache), and the first frame of a board (the picture rasterised once
// and cut into its pieces). Each frame is timed on its own and the median reported as `median_ms`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/log.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"
#include "platform/video/sdl_renderer.h"
#include "tileshift/game_script.h"
#include "tileshift/screens/play_screen.h"

namespace {

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::unique_ptr<engine::HeadlessRunner> Board(int level) {
    engine::Log::SetEcho(false);
    engine::GameHost::Config config;
    config.screens = {Tileshift::PlayScreen::Def()};
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetInt("selected_level", level);
    config.store = std::move(store);
    auto run = std::make_unique<engine::HeadlessRunner>(std::move(config));
    run->RunFrames(1);
    return run;
}

void Median(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

void BM_GlidingBoardFrame(benchmark::State& state) {
    auto run = Board(6);
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::DrawList list;
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        // A shuffle every half second keeps every tile on the move.
        if (frame++ % 30 == 0) run->engine().FindFirst<GameScript>()->Shuffle();
        const double t0 = Seconds();
        run->host().Frame(1.0 / 60);
        list.Clear();
        run->host().Collect(list);
        renderer->Draw(list);
        ms.push_back((Seconds() - t0) * 1000);
    }
    Median(state, ms);
}
BENCHMARK(BM_GlidingBoardFrame);

void BM_FirstFrameOfABoard(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = Board(12);
        std::string error;
        auto renderer = engine::SdlRenderer::CreateOffscreen(error);
        engine::DrawList list;
        run->host().Collect(list);
        state.ResumeTiming();
        const double t0 = Seconds();
        // Twice: the second frame at rest gets exact-size rasters, as a player's first still frame does.
        renderer->Draw(list);
        renderer->Draw(list);
        ms.push_back((Seconds() - t0) * 1000);
    }
    Median(state, ms);
}
BENCHMARK(BM_FirstFrameOfABoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
