// One frame over 1,000 nodes with updating components: CPU time and heap allocations per steady frame.
#include "BenchAllocations.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>

#include <benchmark/benchmark.h>

namespace {

// LateUpdate reads Position() after Update has written the local position, so a frame pays for
// both the change and the lookup that follows it.
class Spinner : public engine::Component {
protected:
    void Update() override
    {
        glm::vec3 position = GetNode().LocalPosition();
        position.y += 0.001f;
        GetNode().SetLocalPosition(position);
    }
    void FixedUpdate() override { ++_steps; }
    void LateUpdate() override { benchmark::DoNotOptimize(GetNode().Position()); }

private:
    int _steps = 0;
};

void BM_FrameOverThousandNodes(benchmark::State& state)
{
    // The loop is built on this clock, so the clock is declared first and, as locals go in reverse
    // order, destroyed last.
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::World> world;
    engine::Installed<engine::FrameLoop> loop(clock);
    int hookCalls = 0;
    loop.AddHook(engine::FramePhase::Tweens, [&] { ++hookCalls; });
    // Each figure becomes the parent of the next, so a column is a chain ten nodes deep: 100 * (1
    // + 9) = 1,000 nodes, each with a Spinner.
    for (int column = 0; column < 100; ++column) {
        engine::Node* root = world.CreateNode("Column");
        root->AddComponent<Spinner>();
        engine::Node* parent = root;
        for (int figure = 0; figure < 9; ++figure) {
            parent = world.CreateNode("Figure", parent);
            parent->AddComponent<Spinner>();
        }
    }
    // Warm up: Starts run and every list reaches its working capacity.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    // Read after the warm-up, so building the nodes and the first three frames stay out of the
    // difference below.
    const std::size_t before = gs::bench::allocations;
    for (auto _ : state) {
        // Advancing by hand gives each frame the same 1/60 s step, however long the frame really
        // took.
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gs::bench::allocations - before) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(hookCalls);
}

BENCHMARK(BM_FrameOverThousandNodes);

} // namespace
