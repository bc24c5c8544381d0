// How hard a level is, from its shortest solution: the moves it takes, the choices met on the way and the
// figures that start hidden.
//   score = moves * log2(1 + branching) + 2 * hidden, rounded to hundredths
// where branching is the mean count of legal moves in the positions the shortest solution passes through
// (before each of its moves). moves * log2(1 + branching) reads as the bits of choice a player makes on the
// way; every hidden figure counts like two more bits, a figure the player cannot plan with.
#pragma once

#include <board/Board.hpp>
#include <board/Move.hpp>

#include <vector>

namespace levelgen {

struct Difficulty {
    static constexpr int Window = 10;

    int moves = 0;
    double branching = 0.0;
    int hidden = 0;
    double score = 0.0;

    // solution: a shortest solution of board, as the solver gives it.
    static Difficulty Measure(const solver::Board& board, const std::vector<solver::Move>& solution);
    // The curve must never fall over a window of ten levels: every level scores at least as much as the level
    // ten before it (equivalently, the mean over any ten consecutive levels never drops when the window moves on).
    // Returns the first index i whose level i + window scores less than level i, or -1.
    static int FirstFall(const std::vector<double>& scores, int window = Window);
};

} // namespace levelgen
