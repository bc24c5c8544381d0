// The puzzle's board, shared by play and the searches: the level's columns in index order, the move rule, and the
// step history of a game played on it (what a step back undoes).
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

    // One step of a game: the move and the figures it carried.
    struct Step {
        Move move;
        int carried = 0;

        friend bool operator==(const Step&, const Step&) = default;
    };

    std::vector<Column> columns;
    // Steps a step back can undo, most recent last. The searches leave it alone.
    std::vector<Step> history;

    // The move rule: figures the move would carry; 0 when the move is refused.
    int Carry(Move move) const;
    // Carries as many figures of the run as fit (at most MaxCarry), then reveals on the source. Returns the figures
    // carried; a refused move (0) leaves the board unchanged.
    int Apply(Move move);
    // Carries like Apply but reveals nothing: in play the reveal comes once the figures have left (Reveal), and a
    // move the tutorial leads reveals nothing at all.
    int Take(Move move);
    // Reveals hidden figures of the top's kind on one column (Column::RevealFromTop).
    void Reveal(int column);
    // Puts a step on the history.
    void Record(Step step);
    // Undoes the latest step: its figures go back onto the source, top first, in their old order. A figure revealed
    // by the step stays revealed (a revealed figure is never hidden again), and an added segment stays; a step that
    // carried nothing just leaves the history. False, with the board unchanged, when the history is empty or its
    // latest step no longer fits the board.
    bool StepBack();
    // Grows a column by one segment up to MaxFigures; the new capacity.
    int AddSegment(int column);
    std::vector<Move> LegalMoves() const;
    // Every column that holds figures holds one kind only and every figure of that kind.
    bool IsSolved() const;
    std::array<int, KindCount> KindTotals() const;
    // "A A ?B | B | -" (bottom to top, ? marks a hidden figure, - an empty column); for messages.
    std::string Describe() const;
};

} // namespace solver
