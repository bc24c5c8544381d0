// The solver's board: the level's columns in index order, with the move rule applied on it.
#pragma once

#include "board/Column.hpp"
#include "board/Move.hpp"

#include <array>
#include <string>
#include <vector>

namespace solver {

class Board {
public:
    // The play state carries at most this many figures in one move; the rest of the run stays behind.
    static constexpr int MaxCarry = 3;

    std::vector<Column> columns;

    // Figures the move would carry; 0 when the move is refused.
    int Carry(Move move) const;
    // Carries as many figures of the run as fit (at most MaxCarry), then reveals on the source. Returns the figures
    // carried; a refused move (0) leaves the board unchanged.
    int Apply(Move move);
    std::vector<Move> LegalMoves() const;
    // Every column that holds figures holds one kind only and every figure of that kind.
    bool IsSolved() const;
    std::array<int, KindCount> KindTotals() const;
    // "A A ?B | B | -" (bottom to top, ? marks a hidden figure, - an empty column); for messages.
    std::string Describe() const;
};

} // namespace solver
