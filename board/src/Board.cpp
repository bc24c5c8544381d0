/*
 * Implements the column puzzle's rules around a single check that decides how many figures a move
 * carries, with 0 meaning refused. Taking figures and listing legal moves both go through that
 * check, so they cannot disagree. Applying a move is taking plus the reveal on the source; play
 * may instead take first and reveal later. Moving never writes the history: the caller records the
 * step, and stepping back relies on that record without asking the move rule again.
 */
#include "board/Board.hpp"

#include <algorithm>

namespace solver {

int Board::Carry(Move move) const
{
    const int n = static_cast<int>(columns.size());
    if (move.from == move.to || move.from < 0 || move.to < 0 || move.from >= n || move.to >= n) {
        return 0;
    }
    const Column& source = columns[move.from];
    const Column& target = columns[move.to];
    const int run = source.TopRun();
    // The order matters: a run of 0 covers an empty source, so back() is reached only when there
    // is a figure.
    if (run == 0 || !target.Accepts(source.figures.back().kind)) {
        return 0;
    }
    // A run of 4 onto 2 free places carries 2, and onto 4 free places carries 3. A full target
    // gives 0, the same as a refusal.
    return std::min({run, target.Room(), MaxCarry});
}

int Board::Apply(Move move)
{
    const int carried = Take(move);
    // A refused move may hold indices outside the board, so the source is touched only after
    // something was carried.
    if (carried > 0) {
        columns[move.from].RevealFromTop();
    }
    return carried;
}

int Board::Take(Move move)
{
    const int carried = Carry(move);
    if (carried == 0) {
        return 0;
    }
    Column& source = columns[move.from];
    Column& target = columns[move.to];
    // Moving from the top one by one reverses the run, which cannot be seen because its figures
    // are all visible and of one kind.
    for (int i = 0; i < carried; ++i) {
        target.figures.push_back(source.figures.back());
        source.figures.pop_back();
    }
    return carried;
}

void Board::Reveal(int column)
{
    if (column >= 0 && column < static_cast<int>(columns.size())) {
        columns[static_cast<std::size_t>(column)].RevealFromTop();
    }
}

void Board::Record(Step step)
{
    history.push_back(step);
}

bool Board::StepBack()
{
    if (history.empty()) {
        return false;
    }
    const Step step = history.back();
    // Tested before the indices, so an empty step is dropped whatever columns it names.
    if (step.carried == 0) {
        // A step that carried nothing undoes nothing.
        history.pop_back();
        return true;
    }
    const int n = static_cast<int>(columns.size());
    const Move move = step.move;
    // Checked before the step is popped, so a step that does not fit stays in the history and the
    // board is untouched.
    if (move.from == move.to || move.from < 0 || move.to < 0 || move.from >= n || move.to >= n || step.carried < 0 ||
        step.carried > columns[move.to].Count()) {
        return false;
    }
    history.pop_back();
    Column& source = columns[move.from];
    Column& target = columns[move.to];
    const auto first = target.figures.end() - step.carried;
    // Copy first, then erase, since erasing invalidates the iterator. Source and target are
    // different columns here, so growing one leaves the other's iterators valid.
    source.figures.insert(source.figures.end(), first, target.figures.end());
    target.figures.erase(first, target.figures.end());
    return true;
}

int Board::AddSegment(int column)
{
    if (column < 0 || column >= static_cast<int>(columns.size())) {
        return 0;
    }
    Column& grown = columns[static_cast<std::size_t>(column)];
    // A capacity of 0 becomes 1; at 4 it stays 4.
    grown.capacity = std::min(grown.capacity + 1, Column::MaxFigures);
    return grown.capacity;
}

std::vector<Move> Board::LegalMoves() const
{
    std::vector<Move> moves;
    const int n = static_cast<int>(columns.size());
    for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
            // Carry refuses equal indices, so no separate test is needed. Moves come out ordered
            // by source, then target.
            if (Carry({from, to}) > 0) {
                moves.push_back({from, to});
            }
        }
    }
    return moves;
}

bool Board::IsSolved() const
{
    const auto totals = KindTotals();
    for (const Column& column : columns) {
        if (column.figures.empty()) {
            continue;
        }
        const int kind = column.figures.front().kind;
        const bool oneKind = std::all_of(column.figures.begin(), column.figures.end(),
                                         [kind](const Figure& f) { return f.kind == kind; });
        // Comparing with the board's total catches a split kind: 3 figures here and 1 elsewhere
        // give 3 against 4. The column need not be full.
        if (!oneKind || column.Count() != totals[kind]) {
            return false;
        }
    }
    return true;
}

std::array<int, KindCount> Board::KindTotals() const
{
    std::array<int, KindCount> totals{};
    for (const Column& column : columns) {
        for (const Figure& figure : column.figures) {
            // Kinds beyond the table are left out of the count, which keeps the index in range.
            if (figure.kind < KindCount) {
                ++totals[figure.kind];
            }
        }
    }
    return totals;
}

std::string Board::Describe() const
{
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            text += " | ";
        }
        if (columns[c].figures.empty()) {
            text += '-';
        }
        for (std::size_t i = 0; i < columns[c].figures.size(); ++i) {
            const Figure& figure = columns[c].figures[i];
            if (i > 0) {
                text += ' ';
            }
            if (figure.hidden) {
                text += '?';
            }
            text += static_cast<char>('A' + figure.kind);
        }
    }
    return text;
}

} // namespace solver
