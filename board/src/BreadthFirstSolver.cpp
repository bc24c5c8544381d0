/*
 * Searches boards breadth first, so the first solved board taken from the queue is reached in the
 * fewest moves. Each board is stored under a text key together with its parent's key and the move
 * between them, and the answer is read back along those links from the solved board to the start.
 */
#include "board/BreadthFirstSolver.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

namespace solver {

namespace {

std::string Key(const Board& board)
{
    std::string key;
    for (const Column& column : board.columns) {
        for (const Figure& figure : column.figures) {
            // Codes start at 1 (a hidden figure of kind 2 gives 1 + 4 + 1 = 6), which leaves 0
            // free to end a column.
            key += static_cast<char>(1 + figure.kind * 2 + (figure.hidden ? 1 : 0));
        }
        key += '\0';
    }
    return key;
}

struct Visit {
    std::string parent;
    Move move;
};

} // namespace

SolveResult BreadthFirstSolver::Solve(const Board& board, std::uint64_t budget) const
{
    SolveResult result;
    std::unordered_map<std::string, Visit> seen;
    std::deque<Board> queue;
    seen.emplace(Key(board), Visit{});
    queue.push_back(board);
    while (!queue.empty()) {
        Board current = std::move(queue.front());
        queue.pop_front();
        if (current.IsSolved()) {
            result.status = SolveStatus::Solvable;
            // Only the start has an empty parent; the walk ends there with the moves last first.
            for (std::string key = Key(current); !seen.at(key).parent.empty();) {
                const Visit& visit = seen.at(key);
                result.moves.push_back(visit.move);
                key = visit.parent;
            }
            std::reverse(result.moves.begin(), result.moves.end());
            result.statesExplored = seen.size();
            return result;
        }
        const std::string parentKey = Key(current);
        for (const Move move : current.LegalMoves()) {
            Board next = current;
            next.Apply(move);
            std::string key = Key(next);
            if (seen.contains(key)) {
                continue;
            }
            // The start counts too: a budget of 1 stops at the first new board.
            if (seen.size() >= budget) {
                result.status = SolveStatus::Unknown;
                result.statesExplored = seen.size();
                return result;
            }
            seen.emplace(std::move(key), Visit{parentKey, move});
            queue.push_back(std::move(next));
        }
    }
    result.status = SolveStatus::Unsolvable;
    result.statesExplored = seen.size();
    return result;
}

} // namespace solver
