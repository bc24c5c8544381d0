// Keeps a verdict on the board on screen: after every change (move, step back, reset, added segment) it searches
// anew, in slices of at most a millisecond a frame within a state budget, and answers solvable in N, dead end or
// unknown. N counts the board as it stands; only a board without a solution so is searched again with the spare
// column grown, which decides between "add segments first" and a dead end. One instance for the run of the app,
// so its search buffers are made once.
#pragma once

#include "game/solver/BoardVerdict.hpp"

#include <board/Board.hpp>
#include <board/Solver.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace Game::Solving {

class BoardSolver final {
public:
    struct Settings {
        std::uint64_t stateBudget = 200'000;
        // Solver work per frame; never more than 1000 (one millisecond).
        int sliceMicros = 1000;
    };

    // What the frame tells the solver about the board.
    struct Frame {
        // The board of the level being played (the level's own; a lifted figure stays on its column there), or
        // null when no level is on screen.
        const solver::Board* board = nullptr;
        // False while the tutorial runs or no level is played: the verdict is Off.
        bool enabled = true;
        // A move or a step back is half done: the column lists are in flux, the verdict waits.
        bool busy = false;
    };

    static BoardSolver& Instance();
    static void ResetForTests();

    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // Once a frame while a level is played. Starts a search when the board differs from the last one and spends at
    // most one slice on it. Allocates nothing once its buffers have grown to the largest board seen.
    void Tick(const Frame& frame);
    // No level on screen: forgets the board, the verdict becomes Off.
    void Stop();

    const BoardVerdict& Verdict() const { return _verdict; }
    // The board as it stands (current segments), as of the last Tick.
    const solver::Board& CurrentBoard() const { return _current; }
    // Longest single slice since start-up, in milliseconds.
    double LongestSliceMs() const { return _longestSliceMs; }

    // Boards the "no way forward" notice was shown for during this run of the app (the last few), so that it does
    // not come back for the same board.
    void RememberNoticed(std::uint64_t boardKey);
    bool WasNoticed(std::uint64_t boardKey) const;

private:
    BoardSolver() = default;

    void Restart(std::uint64_t key, bool spareCanGrow);
    void RunSlice(solver::Solver::Clock::time_point begin);
    void Conclude();
    static std::uint64_t KeyOf(const solver::Board& board, bool spareCanGrow);
    // Segments of the spare column, -1 without one.
    static int SpareSegments(const solver::Board& board);

    Settings _settings;
    solver::Solver _solver;
    solver::Board _current;
    solver::Board _search;
    BoardVerdict _verdict;
    bool _searching = false;
    // The search runs on the board with the spare column grown (the board as it stands had no solution).
    bool _grownPhase = false;
    double _longestSliceMs = 0.0;
    std::array<std::uint64_t, 16> _noticed{};
    std::size_t _nextNoticed = 0;
};

} // namespace Game::Solving
