// One frame of the Heistgrid play screen in the headless runner while a character slides.
#include <benchmark/benchmark.h>

#include "heistgrid/character.h"
#include "heistgrid/character_movement.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/screens/play_screen.h"
#include "heistgrid/ui_manager.h"
#include "platform/core/log.h"
#include "platform/runtime/headless_runner.h"
#include "platform/store/memory_store.h"

using Heistgrid::Directions;

namespace {
void BM_PlayFrameDuringASlide(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::GameHost::Config config;
    config.screens = {Heistgrid::PlayScreen::Def()};
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetInt("selected_level", 40);
    config.store = std::move(store);
    engine::HeadlessRunner run(std::move(config));
    run.RunFrames(2);
    Heistgrid::UIManager::Instance()->TurnOffLoader();
    auto* gm = Heistgrid::GameManager::Instance();
    std::vector<engine::Ref<CharacterMovement>> movers;
    for (auto* c : run.engine().FindAll<CharacterMovement>()) movers.push_back(c);
    std::size_t next = 0;
    const Directions dirs[] = {Directions::left, Directions::up, Directions::right, Directions::down};
    long long sliding = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Keep something sliding: when the gate is open, start the next slide (undoing runs-off keeps the board full).
        for (int tries = 0; tries < 64 && gm->currentState == State::isTakingInput; ++tries) {
            if (gm->totalPathCovered.size() > 6) {
                gm->Undo();
                break;
            }
            auto& m = movers[next % movers.size()];
            if (m) m->Move(dirs[(next / movers.size()) % 4]);
            ++next;
        }
        // Nothing could move (everyone ran off): take a move back.
        if (gm->currentState == State::isTakingInput) gm->Undo();
        if (gm->currentState == State::notTakingInput) ++sliding;
        state.ResumeTiming();
        run.host().Frame(1.0 / 60);
    }
    // Frames that ran with a slide or an undo under way (all of them, when the loop keeps up).
    state.counters["moving_frames"] = static_cast<double>(sliding);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayFrameDuringASlide);
}  // namespace

BENCHMARK_MAIN();
