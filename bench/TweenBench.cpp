// TweenManager::Update with 1,000 running Catmull-Rom path tweens, and with tweens restarting as they land.
#include "BenchAllocations.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/tween/TweenManager.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr std::array<glm::vec3, 5> Arc{{{0, 0.5f, 0}, {0, 2, 0}, {1, 3.25f, 0}, {2, 2, 0}, {2, 0.15f, 0}}};

// The duration decides what is measured. At 1/60 s a step, 10 s lasts about 600 updates and 0.5 s
// about 30, so the short form restarts often.
void Run(benchmark::State& state, float duration)
{
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::World> world;
    engine::Installed<engine::FrameLoop> loop(clock);
    engine::Installed<engine::TweenManager> tweens(loop);
    std::vector<engine::NodeHandle> figures;
    for (int i = 0; i < 1000; ++i) {
        figures.push_back(world.CreateNode("figure")->GetHandle());
    }
    // Shared by the setup and the timed loop, so a restart issues exactly the same 1,000 calls on
    // the same nodes.
    auto start = [&] {
        for (const engine::NodeHandle& figure : figures) {
            tweens.Path(figure, Arc, duration, engine::PathType::CatmullRom, 1);
        }
    };
    start();
    double time = 0.0;
    // Updates once at time zero before the baseline, so the first start and first update are not
    // counted as allocations per iteration.
    tweens.Update(time);
    const std::size_t before = gs::bench::allocations;
    for (auto _ : state) {
        // Time moves by a fixed step whatever the machine's speed, and goes straight to the
        // manager: neither the clock nor the frame loop is advanced here.
        tweens.Update(time += 1.0 / 60.0);
        // The tweens start together with equal durations. The restart sits inside the timed loop,
        // so its time and allocations count.
        if (tweens.ActiveCount() == 0) {
            start();
        }
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gs::bench::allocations - before), benchmark::Counter::kAvgIterations);
}

// Ten-second tweens: every frame samples somewhere along the arcs.
void TweenUpdate1000Paths(benchmark::State& state)
{
    Run(state, 10.0f);
}
// Every 30 frames all 1,000 land and start again from pooled records.
void TweenUpdate1000PathsRestarting(benchmark::State& state)
{
    Run(state, 0.5f);
}

} // namespace

BENCHMARK(TweenUpdate1000Paths);
BENCHMARK(TweenUpdate1000PathsRestarting);
