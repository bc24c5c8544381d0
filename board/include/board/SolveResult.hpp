// What a search proved about a board: solvable with a shortest move list, unsolvable, or unknown.
#pragma once

#include "board/Move.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace solver {

enum class SolveStatus {
    Solvable,
    Unsolvable, // the whole reachable space was explored
    Unknown,    // the budget ran out first; nothing is proven
};

std::string_view ToString(SolveStatus status);

struct SolveResult {
    SolveStatus status = SolveStatus::Unknown;
    std::vector<Move> moves; // column indices in level order; shortest when solvable
    std::uint64_t statesExplored = 0;

    int Length() const { return static_cast<int>(moves.size()); }
};

} // namespace solver
