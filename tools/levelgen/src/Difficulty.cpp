/*
 * Scores a board from its solution: the move count times the log of the average choice, plus two
 * for each hidden figure. FirstFall looks through a list of such scores for one that is higher
 * than the score window places later, and gives -1 when there is none.
 */
#include "levelgen/Difficulty.hpp"

#include <cmath>

namespace levelgen {

Difficulty Difficulty::Measure(const solver::Board& board, const std::vector<solver::Move>& solution)
{
    Difficulty d;
    d.moves = static_cast<int>(solution.size());
    for (const solver::Column& column : board.columns) {
        for (const solver::Figure& figure : column.figures) {
            d.hidden += figure.hidden ? 1 : 0;
        }
    }
    solver::Board position = board;
    std::size_t choices = 0;
    for (const solver::Move& move : solution) {
        // Counted before the move is applied, so the moves rejected at this step count too.
        choices += position.LegalMoves().size();
        position.Apply(move);
    }
    d.branching = d.moves > 0 ? static_cast<double>(choices) / d.moves : 0.0;
    // 10 moves with 3 choices on average and 4 hidden figures give 10 * log2(4) + 8 = 28.
    const double raw = d.moves * std::log2(1.0 + d.branching) + 2.0 * d.hidden;
    d.score = std::round(raw * 100.0) / 100.0;
    return d;
}

int Difficulty::FirstFall(const std::vector<double>& scores, int window)
{
    for (std::size_t i = 0; i + static_cast<std::size_t>(window) < scores.size(); ++i) {
        if (scores[i + static_cast<std::size_t>(window)] < scores[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace levelgen
