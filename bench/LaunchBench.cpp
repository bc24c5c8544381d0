// Launch to the first playable level, headless: runtime built and started, frames until the start button
// waits, the press, frames until GamePlayState is entered. Wall time per launch.
#include "PlayBench.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_LaunchToFirstPlayableLevel(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<gs::bench::PlayRuntime>();
        gs::bench::PlayRuntime& play = *owned;
        int waited = 0;
        while (!play.InState("Game.States.GameWaitPlayState") && waited < 600) {
            play.Frame();
            ++waited;
        }
        if (!play.Click("startBtn") || !play.FramesUntil("Game.States.GamePlayState", 600)) {
            state.SkipWithError("the first level did not reach play");
            return;
        }
        frames = waited + 1;
        // Teardown is not part of the launch.
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

BENCHMARK(BM_LaunchToFirstPlayableLevel)->Unit(benchmark::kMillisecond);

} // namespace
