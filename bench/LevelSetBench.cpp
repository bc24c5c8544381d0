// Proving every shipped level the way levelcheck does (budget: 5 s on one core): reading the files and finding
// each shortest solution, and the search alone on boards already read.
#include <board/LevelCheck.hpp>
#include <board/LevelReader.hpp>
#include <board/Solver.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string LevelsDir = std::string(GS_CONTENT_DIR) + "/levels";

void BM_LevelcheckShippedLevels(benchmark::State& state)
{
    // Both are overwritten by each pass, so the check and the label below use the last one.
    int code = 0;
    std::string summary;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        code = solver::LevelCheck::Run({LevelsDir}, out, err);
        summary = out.str();
        benchmark::DoNotOptimize(summary.data());
    }
    if (code != 0) {
        state.SkipWithError("levelcheck did not prove every shipped level");
    }
    // Starting at size() - 2 steps over the newline that ends the text and finds the one before
    // the last line. For "a\nTotal: 5\n" (size 11) the search starts at 9 and stops at 1; the
    // colon is at 7, so 7 - 1 - 1 = 5 characters give "Total". With a single line, last is npos
    // and last + 1 wraps to 0, so the label runs from the start to the colon.
    const std::size_t last = summary.rfind('\n', summary.size() - 2);
    state.SetLabel(summary.substr(last == std::string::npos ? 0 : last + 1, summary.find(':', last + 1) - last - 1));
}
BENCHMARK(BM_LevelcheckShippedLevels)->Unit(benchmark::kMillisecond);

void BM_SolveShippedLevels(benchmark::State& state)
{
    std::vector<solver::Board> boards;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LevelsDir)) {
        if (entry.path().extension() == ".json") {
            const auto read = solver::LevelReader::Load(entry.path().string());
            // A file that cannot be read as a level is left out, and the "levels" counter shows
            // how many boards were really searched.
            if (read.Ok()) {
                boards.push_back(*read);
            }
        }
    }
    solver::Solver search;
    std::uint64_t explored = 0;
    for (auto _ : state) {
        // Reset on each pass, so the "states" counter is the total of one pass over the boards,
        // not a sum over iterations.
        explored = 0;
        for (const solver::Board& board : boards) {
            const solver::SolveResult result = search.Solve(board);
            explored += result.statesExplored;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["states"] = static_cast<double>(explored);
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

} // namespace
