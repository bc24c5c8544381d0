// Context::Get by type in a context holding as many services as the game's root context.
#include "game/core/inject/Context.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

template <int N> struct Service : engine::Object {
};

void ContextGet(benchmark::State& state)
{
    Injection::Context context;
    context.Install(std::make_shared<Service<0>>(), std::make_shared<Service<1>>(), std::make_shared<Service<2>>(),
                    std::make_shared<Service<3>>(), std::make_shared<Service<4>>(), std::make_shared<Service<5>>(),
                    std::make_shared<Service<6>>(), std::make_shared<Service<7>>(), std::make_shared<Service<8>>(),
                    std::make_shared<Service<9>>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(context.Get<Service<7>>());
    }
}
BENCHMARK(ContextGet);

} // namespace

BENCHMARK_MAIN();
