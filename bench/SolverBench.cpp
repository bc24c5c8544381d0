// Proving a full level set with shortest solutions (budget: 5 s on one core), and the gain over plain breadth-first.
#include <board/BreadthFirstSolver.hpp>
#include <board/Solver.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using solver::Board;
using solver::Figure;

// A level shaped like the shipped ones: `kinds` full columns shuffled, two empty columns, a spare column
// without segments, and every figure but the tops hidden one time in `hiddenOneIn` (0: none).
Board MakeLevel(std::mt19937& rng, int kinds, int hiddenOneIn)
{
    std::vector<Figure> figures;
    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < solver::Column::MaxFigures; ++i) {
            figures.push_back({static_cast<std::uint8_t>(k), false});
        }
    }
    std::shuffle(figures.begin(), figures.end(), rng);
    Board board;
    board.columns.resize(kinds + 3);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        board.columns[i / 4].figures.push_back(figures[i]);
    }
    for (int c = 0; hiddenOneIn > 0 && c < kinds; ++c) {
        for (int i = 0; i < 3; ++i) {
            board.columns[c].figures[i].hidden = rng() % hiddenOneIn == 0;
        }
    }
    board.columns.back().spare = true;
    board.columns.back().capacity = 0;
    return board;
}

// 240 levels: kinds grow from 3 to 12 over the set; hidden figures from level 40 on.
std::vector<Board> LevelSet()
{
    std::mt19937 rng(1234);
    std::vector<Board> levels;
    for (int level = 0; level < 240; ++level) {
        const int kinds = std::min(12, 3 + level / 24);
        levels.push_back(MakeLevel(rng, kinds, level >= 40 ? 5 : 0));
    }
    return levels;
}

void BM_ProveLevelSet(benchmark::State& state)
{
    const std::vector<Board> levels = LevelSet();
    solver::Solver search;
    std::uint64_t explored = 0;
    int unproven = 0;
    for (auto _ : state) {
        explored = 0;
        unproven = 0;
        for (const Board& level : levels) {
            const solver::SolveResult result = search.Solve(level);
            explored += result.statesExplored;
            unproven += result.status == solver::SolveStatus::Unknown ? 1 : 0;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["states"] = static_cast<double>(explored);
    state.counters["unknown"] = unproven;
}
BENCHMARK(BM_ProveLevelSet)->Unit(benchmark::kMillisecond);

// Small boards both searches finish: the ratio of these two is the gain of the packed A*.
std::vector<Board> SmallBoards()
{
    std::mt19937 rng(99);
    std::vector<Board> boards;
    for (int i = 0; i < 20; ++i) {
        boards.push_back(MakeLevel(rng, 4, 0));
    }
    return boards;
}

void BM_SmallBoardsAStar(benchmark::State& state)
{
    const std::vector<Board> boards = SmallBoards();
    solver::Solver search;
    for (auto _ : state) {
        for (const Board& board : boards) {
            benchmark::DoNotOptimize(search.Solve(board).statesExplored);
        }
    }
}
BENCHMARK(BM_SmallBoardsAStar)->Unit(benchmark::kMillisecond);

void BM_SmallBoardsBreadthFirst(benchmark::State& state)
{
    const std::vector<Board> boards = SmallBoards();
    const solver::BreadthFirstSolver search;
    for (auto _ : state) {
        for (const Board& board : boards) {
            benchmark::DoNotOptimize(search.Solve(board, 5'000'000).statesExplored);
        }
    }
}
BENCHMARK(BM_SmallBoardsBreadthFirst)->Unit(benchmark::kMillisecond);

} // namespace
