// Frames of play on the largest shipped board while a three-figure move is in flight: CPU time per frame
// (thread CPU clock) and heap allocations per steady frame.
#include "BenchAllocations.hpp"
#include "PlayBench.hpp"

#include "game/level/ColumnController.hpp"

#include <engine/core/Screen.hpp>

#include <benchmark/benchmark.h>

namespace {

constexpr int LargestLevel = 200;
// Columns 12 and 13 of the largest board (fifteen columns in four rows) start empty; three L figures are
// gathered on 12.
constexpr int Gather[][2] = {{1, 12}, {2, 12}, {9, 12}};
constexpr int First = 12;
constexpr int Second = 13;
// From the move's tap to the landing of its third figure (0.7 s after it started, two frames late).
constexpr int FlightFrames = 46;
// Frames after the last figure has started and before the first one lands: nothing but tweens.
constexpr int SteadyFrom = 4;
constexpr int SteadyTo = 28;

void Move(gs::bench::PlayRuntime& play, int from, int to, int settle)
{
    play.TapColumn(from);
    for (int i = 0; i < 15; ++i) {
        play.Frame();
    }
    play.TapColumn(to);
    for (int i = 0; i < settle; ++i) {
        play.Frame();
    }
}

void BM_ThreeFigureMoveInFlight(benchmark::State& state)
{
    gs::bench::PlayRuntime play(LargestLevel);
    // A portrait phone screen: the rows of the board keep every column on it and tappable.
    engine::Screen::SetSize(1080, 1920);
    if (!play.FramesUntil("Game.States.GameWaitPlayState", 600) || !play.Click("startBtn") ||
        !play.FramesUntil("Game.States.GamePlayState", 600)) {
        state.SkipWithError("the largest level did not reach play");
        return;
    }
    for (const auto& move : Gather) {
        Move(play, move[0], move[1], 60);
    }
    if (play.Column(First)->PlayerViews.size() != 3) {
        state.SkipWithError("the three-figure run was not gathered");
        return;
    }
    int from = First;
    int to = Second;
    std::size_t steadyAllocations = 0;
    std::size_t steadyFrames = 0;
    for (auto _ : state) {
        play.TapColumn(from);
        for (int i = 0; i < 15; ++i) {
            play.Frame();
        }
        const double start = gs::bench::ThreadSeconds();
        play.TapColumn(to);
        for (int frame = 1; frame < FlightFrames; ++frame) {
            const std::size_t before = gs::bench::allocations;
            play.Frame();
            if (frame >= SteadyFrom && frame < SteadyTo) {
                steadyAllocations += gs::bench::allocations - before;
                ++steadyFrames;
            }
        }
        state.SetIterationTime((gs::bench::ThreadSeconds() - start) / FlightFrames);
        if (play.Column(to)->PlayerViews.size() != 3) {
            state.SkipWithError("the three-figure move did not land");
            return;
        }
        std::swap(from, to);
    }
    state.counters["steady allocs/frame"] =
        benchmark::Counter(static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames));
}

BENCHMARK(BM_ThreeFigureMoveInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
