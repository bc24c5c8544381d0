// Plain breadth-first search on the Board model: slow on purpose, kept to cross-check shortest lengths
// and to measure what the fast search gains.
#pragma once

#include "board/Board.hpp"
#include "board/SolveResult.hpp"

#include <cstdint>

namespace solver {

class BreadthFirstSolver {
public:
    SolveResult Solve(const Board& board, std::uint64_t budget) const;
};

} // namespace solver
