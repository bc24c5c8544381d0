// Observable::SetChanged over 100 observers, with the heap allocations per call.
#include "BenchAllocations.hpp"

#include "game/core/observer/Observable.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Watcher : Core::IObserver {
    int calls = 0;
    void OnObjectChanged(Core::IObservable*) override { ++calls; }
};

void ObservableSetChanged100(benchmark::State& state)
{
    // Sized once and never grown: the model is given pointers to the elements, which a
    // reallocation would leave dangling.
    std::vector<Watcher> watchers(100);
    Core::Observable model;
    for (Watcher& w : watchers) {
        model.AddObserver(&w);
    }
    // Read after the observers are added, so the registrations are not counted.
    const std::size_t before = gs::bench::allocations;
    for (auto _ : state) {
        model.SetChanged();
    }
    benchmark::DoNotOptimize(watchers.data());
    // kAvgIterations divides the difference by the iterations: 200 allocations over 100 calls show
    // as 2.
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gs::bench::allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ObservableSetChanged100);

} // namespace

BENCHMARK_MAIN();
