// TaskScheduler with 1,000 waiting tasks: resuming all of them every frame, and scanning ones not yet due.
#include "BenchAllocations.hpp"

#include <engine/base/Installed.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/task/Task.hpp>
#include <engine/task/TaskScheduler.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>

#include <benchmark/benchmark.h>

namespace {

engine::Task<void> EveryFrame(long& wakes)
{
    // The loop never ends by itself, so each of the tasks stays with the scheduler for the whole
    // run. The coroutine keeps the reference to the counter, not a copy, so the counter must
    // outlive it.
    for (;;) {
        co_await engine::NextFrame();
        ++wakes;
    }
}

engine::Task<void> LongDelay(long& wakes)
{
    for (;;) {
        co_await engine::Delay(1000000);
        ++wakes;
    }
}

// The coroutine is a template argument, so both benchmarks share one setup and differ only in what
// their tasks await.
template <engine::Task<void> (*Body)(long&)> void SchedulerWith1000Tasks(benchmark::State& state)
{
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::FrameLoop> loop(clock);
    // Declared outside the inner block, so it is still alive when the scheduler is destroyed at
    // the closing brace.
    long wakes = 0;
    {
        engine::Installed<engine::TaskScheduler> scheduler(loop);
        for (int i = 0; i < 1000; ++i) {
            Body(wakes);
        }
        // One frame runs before the baseline is read, which keeps the allocations of starting the
        // tasks and of their first frame out of the result.
        clock.Advance(0.02);
        loop.RunFrame();
        const std::size_t before = gs::bench::allocations;
        for (auto _ : state) {
            clock.Advance(0.02);
            loop.RunFrame();
        }
        // kAvgIterations divides by the iteration count: 500 allocations over 1,000 frames show as
        // 0.5.
        state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(gs::bench::allocations - before),
                                                           benchmark::Counter::kAvgIterations);
    }
    benchmark::DoNotOptimize(wakes);
}

void SchedulerResumes1000EveryFrame(benchmark::State& state)
{
    SchedulerWith1000Tasks<EveryFrame>(state);
}
void SchedulerScans1000Delays(benchmark::State& state)
{
    SchedulerWith1000Tasks<LongDelay>(state);
}

} // namespace

BENCHMARK(SchedulerResumes1000EveryFrame);
BENCHMARK(SchedulerScans1000Delays);
