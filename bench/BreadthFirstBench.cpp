// The level solver against a plain breadth-first search on the same shipped boards: each timed alone, and both in
// one run whose "ratio" counter is the plain search's time over the solver's.
#include "PlainBreadthFirst.hpp"

#include <board/LevelReader.hpp>
#include <board/Solver.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t PlainBudget = 200'000;
// Later levels are far beyond what the plain search finishes.
constexpr int ScannedLevels = 40;

struct Level {
    std::string name;
    solver::Board board;
    int length = 0;
};

// The first shipped levels the plain search finishes within its budget, with their shortest lengths agreed by both.
const std::vector<Level>& Levels()
{
    static const std::vector<Level> levels = [] {
        std::vector<Level> found;
        solver::Solver search;
        for (int n = 1; n <= ScannedLevels; ++n) {
            const std::filesystem::path path =
                std::filesystem::path(GS_CONTENT_DIR) / "levels" / ("Level" + std::to_string(n) + ".json");
            if (!std::filesystem::exists(path)) {
                break;
            }
            solver::LevelReader::Result read = solver::LevelReader::Load(path.string());
            if (!read.Ok()) {
                std::fprintf(stderr, "%s\n", read.Error().c_str());
                continue;
            }
            const bench::PlainBreadthFirst::Result plain = bench::PlainBreadthFirst::Solve(*read, PlainBudget);
            if (!plain.length) {
                continue;
            }
            const solver::SolveResult fast = search.Solve(*read);
            if (fast.status != solver::SolveStatus::Solvable || fast.Length() != *plain.length) {
                std::fprintf(stderr, "Level%d: the searches disagree (%d against %d moves)\n", n, fast.Length(),
                             *plain.length);
                std::abort();
            }
            found.push_back({"Level" + std::to_string(n), *read, fast.Length()});
        }
        return found;
    }();
    return levels;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SetCounters(benchmark::State& state)
{
    int moves = 0;
    for (const Level& level : Levels()) {
        moves += level.length;
    }
    state.counters["levels"] = static_cast<double>(Levels().size());
    state.counters["moves"] = moves;
}

void BM_Solver(benchmark::State& state)
{
    solver::Solver search;
    Levels(); // read and checked before the clock starts
    for (auto _ : state) {
        for (const Level& level : Levels()) {
            benchmark::DoNotOptimize(search.Solve(level.board).statesExplored);
        }
    }
    SetCounters(state);
}
BENCHMARK(BM_Solver)->Unit(benchmark::kMillisecond);

void BM_PlainBreadthFirst(benchmark::State& state)
{
    Levels(); // read and checked before the clock starts
    std::uint64_t states = 0;
    for (auto _ : state) {
        states = 0;
        for (const Level& level : Levels()) {
            states += bench::PlainBreadthFirst::Solve(level.board, PlainBudget).states;
        }
    }
    SetCounters(state);
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_PlainBreadthFirst)->Unit(benchmark::kMillisecond);

// Both searches board by board in the same iteration, so machine load hits both alike.
void BM_SideBySide(benchmark::State& state)
{
    solver::Solver search;
    Levels(); // read and checked before the clock starts
    double fast = 0.0;
    double plain = 0.0;
    for (auto _ : state) {
        for (const Level& level : Levels()) {
            const double start = CpuSeconds();
            benchmark::DoNotOptimize(search.Solve(level.board).statesExplored);
            const double middle = CpuSeconds();
            benchmark::DoNotOptimize(bench::PlainBreadthFirst::Solve(level.board, PlainBudget).states);
            fast += middle - start;
            plain += CpuSeconds() - middle;
        }
    }
    SetCounters(state);
    state.counters["solver_ms"] = fast * 1e3 / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = fast > 0.0 ? plain / fast : 0.0;
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond);

} // namespace
