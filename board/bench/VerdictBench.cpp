// The in-game verdict's cost: every shipped level from its start and seeded random boards part way into each
// level, searched as the game does (the board as it stands, then the spare column grown when that has no
// solution; the state budget of the configuration; slices that end 0.95 ms after they begin, the clock read every
// few states). Prints the worst case in frames and
// milliseconds, and the longest single slice. Built for the desktop and for node (the web build).
//   verdict_bench CONTENT_LEVELS_DIR [--boards-per-level N] [--budget N] [--seed N]
#include "board/LevelReader.hpp"
#include "board/Solver.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <time.h>

namespace {

// CPU time of this thread: a slice's own work, without the time the machine gave to other programs.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Measure {
    std::string name;
    solver::SolveStatus status = solver::SolveStatus::Unknown;
    int moves = 0;
    int frames = 0;
    double ms = 0.0;
    double longestSliceMs = 0.0;
    double longestSliceCpuMs = 0.0;
    int slicesOverOneMs = 0;
    std::uint64_t states = 0;
};

// As the game searches: the board as it stands, then, only when that has no solution, the spare column grown.
Measure Verdict(solver::Solver& search, const solver::Board& board, const solver::Board& grown, std::uint64_t budget,
                const std::string& name)
{
    using Clock = solver::Solver::Clock;
    Measure m;
    m.name = name;
    search.Reserve(budget, static_cast<int>(board.columns.size()));
    const bool canGrow = std::any_of(board.columns.begin(), board.columns.end(), [](const solver::Column& column) {
        return column.spare && column.capacity < solver::Column::MaxFigures;
    });
    const Clock::time_point begin = Clock::now();
    Clock::time_point slice = begin;
    double sliceCpu = ThreadCpuMs();
    search.Start(board, budget);
    bool grownPhase = false;
    for (;;) {
        if (!search.Done()) {
            search.Run(budget * 2, slice + std::chrono::microseconds(950));
        }
        if (search.Done() && !grownPhase && canGrow && search.Result().status == solver::SolveStatus::Unsolvable) {
            m.states += search.Result().statesExplored;
            grownPhase = true;
            search.Start(grown, budget);
        }
        const bool done =
            search.Done() && (grownPhase || !canGrow || search.Result().status != solver::SolveStatus::Unsolvable);
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuMs();
        const double wall = std::chrono::duration<double, std::milli>(now - slice).count();
        m.longestSliceMs = std::max(m.longestSliceMs, wall);
        m.longestSliceCpuMs = std::max(m.longestSliceCpuMs, cpu - sliceCpu);
        m.slicesOverOneMs += wall > 1.0 ? 1 : 0;
        ++m.frames;
        if (done) {
            break;
        }
        slice = now;
        sliceCpu = cpu;
    }
    m.ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    m.status = search.Result().status;
    m.moves = search.Result().Length();
    m.states += search.Result().statesExplored;
    return m;
}

solver::Board Grown(solver::Board board)
{
    for (solver::Column& column : board.columns) {
        if (column.spare) {
            column.capacity = solver::Column::MaxFigures;
        }
    }
    return board;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: verdict_bench CONTENT_LEVELS_DIR [--boards-per-level N] [--budget N] [--seed N]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int perLevel = 3;
    std::uint64_t budget = 200'000;
    unsigned seed = 19;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (key == "--boards-per-level") {
            perLevel = static_cast<int>(value);
        } else if (key == "--budget") {
            budget = static_cast<std::uint64_t>(value);
        } else if (key == "--seed") {
            seed = static_cast<unsigned>(value);
        }
    }
    std::vector<std::filesystem::path> files;
    for (int level = 1;; ++level) {
        const std::filesystem::path file = folder / ("Level" + std::to_string(level) + ".json");
        if (!std::filesystem::exists(file)) {
            break;
        }
        files.push_back(file);
    }
    // Drawn from the engine's own numbers, which every standard library gives alike, so that the desktop and the web
    // search the same boards (their uniform distributions differ).
    std::mt19937 rng(seed);
    solver::Solver search;
    search.Reserve(budget, 16); // as the game does when a level starts
    std::vector<Measure> starts;
    std::vector<Measure> mids;
    for (const std::filesystem::path& file : files) {
        const solver::LevelReader::Result read = solver::LevelReader::Load(file.string());
        if (!read.Ok()) {
            std::fprintf(stderr, "%s\n", read.Error().c_str());
            return 1;
        }
        const std::string name = solver::LevelReader::LevelName(file.string());
        starts.push_back(Verdict(search, *read, Grown(*read), budget, name));
        for (int b = 0; b < perLevel; ++b) {
            solver::Board board = *read;
            const int steps = 2 + static_cast<int>(rng() % 11);
            for (int s = 0; s < steps; ++s) {
                const std::vector<solver::Move> moves = board.LegalMoves();
                if (moves.empty()) {
                    break;
                }
                board.Apply(moves[rng() % moves.size()]);
            }
            mids.push_back(Verdict(search, board, Grown(board), budget,
                                   name + " after " + std::to_string(steps) + " random moves"));
        }
    }
    auto report = [](const char* what, const std::vector<Measure>& all) {
        int solvable = 0;
        int dead = 0;
        int unknown = 0;
        double total = 0.0;
        const Measure* worstMs = &all.front();
        const Measure* worstFrames = &all.front();
        double longestSlice = 0.0;
        double longestSliceCpu = 0.0;
        int over = 0;
        int slices = 0;
        int late = 0;
        for (const Measure& m : all) {
            longestSliceCpu = std::max(longestSliceCpu, m.longestSliceCpuMs);
            over += m.slicesOverOneMs;
            slices += m.frames;
            late += m.frames > 15 ? 1 : 0;
            solvable += m.status == solver::SolveStatus::Solvable;
            dead += m.status == solver::SolveStatus::Unsolvable;
            unknown += m.status == solver::SolveStatus::Unknown;
            total += m.ms;
            worstMs = m.ms > worstMs->ms ? &m : worstMs;
            worstFrames = m.frames > worstFrames->frames ? &m : worstFrames;
            longestSlice = std::max(longestSlice, m.longestSliceMs);
        }
        std::printf("%s: %zu boards (%d solvable, %d dead end, %d unknown); mean %.3f ms\n", what, all.size(), solvable,
                    dead, unknown, total / static_cast<double>(all.size()));
        std::printf("  worst: %.3f ms in %d frame(s), %llu states (%s)\n", worstMs->ms, worstMs->frames,
                    static_cast<unsigned long long>(worstMs->states), worstMs->name.c_str());
        std::printf("  most frames: %d (%.3f ms, %s); %d board(s) over 15 frames (0.25 s at 60 frames a second)\n",
                    worstFrames->frames, worstFrames->ms, worstFrames->name.c_str(), late);
        std::printf("  longest slice: %.3f ms wall, %.3f ms thread CPU; %d of %d slices over 1 ms wall\n", longestSlice,
                    longestSliceCpu, over, slices);
    };
    std::printf("state budget %llu, slices of 0.95 ms\n", static_cast<unsigned long long>(budget));
    report("level starts", starts);
    report("mid-level boards", mids);
    std::printf("solver buffers: %.1f MB\n", static_cast<double>(search.ReservedBytes()) / (1024.0 * 1024.0));
    return 0;
}
