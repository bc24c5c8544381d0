// OneListener::Invoke over 100 subscribers, with the heap allocations per call.
#include "BenchAllocations.hpp"

#include "game/core/OneListener.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Subscriber {
    int calls = 0;
    void Call() { ++calls; }
};

void OneListenerInvoke100(benchmark::State& state)
{
    // The delegates hold pointers to these elements, so the vector gets its full size here and
    // must not grow while the list is in use.
    std::vector<Subscriber> subscribers(100);
    Game::Core::OneListener<> list;
    for (Subscriber& s : subscribers) {
        list.Add(engine::Delegate<void()>::Bind<&Subscriber::Call>(&s));
    }
    // Taken once all subscribers are added; only allocations made during the timed loop reach the
    // counter.
    const std::size_t before = gs::bench::allocations;
    for (auto _ : state) {
        list.Invoke();
    }
    benchmark::DoNotOptimize(subscribers.data());
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gs::bench::allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(OneListenerInvoke100);

} // namespace

BENCHMARK_MAIN();
