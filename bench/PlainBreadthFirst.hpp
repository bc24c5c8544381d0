// A deliberately plain breadth-first search of the shortest solution, written apart from the level solver and on
// its own board text, so the solver is measured against (and checked by) code that shares nothing with it.
#pragma once

#include <board/Board.hpp>

#include <cstdint>
#include <optional>

namespace bench {

class PlainBreadthFirst {
public:
    struct Result {
        std::optional<int> length; // moves of a shortest solution; empty when unsolvable or over budget
        std::uint64_t states = 0;
        bool overBudget = false;
    };

    // budget: most distinct boards kept.
    static Result Solve(const solver::Board& board, std::uint64_t budget);
};

} // namespace bench
