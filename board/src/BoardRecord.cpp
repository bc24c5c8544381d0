/*
 * Turns a Board into one line of text and back: the columns, a '/', then the steps already played.
 * Write emits the text in a single pass. Read parses it with small helpers that eat a string view
 * from the front, holds the values to the board limits, and hands back a Board or nothing. A
 * failed check leaves through Refuse, which carries the reason to the caller.
 */
#include "board/BoardRecord.hpp"

#include <charconv>

namespace solver {

namespace {

// The empty optional is returned here so that a failed check is one return statement; a caller
// that wants no reason passes null.
std::optional<Board> Refuse(std::string* why, std::string reason)
{
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

// Reads a decimal number at the front of `text` and moves past it.
bool TakeNumber(std::string_view& text, int& value)
{
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no space or plus, and fails on overflow, so callers
    // still have to check for negative values.
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next == text.data()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(next - text.data()));
    return true;
}

bool TakeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

} // namespace

// A column is its capacity, an 's' if spare, a ':' and its figures from the bottom up; a step is
// from-to x carried. Capacity 4 with a visible kind 0 under a hidden kind 2, then an empty spare
// column of 1 segment and one step of 1 figure, gives "4:Ac,1s:/0-1x1".
std::string BoardRecord::Write(const Board& board)
{
    std::string text;
    for (std::size_t c = 0; c < board.columns.size(); ++c) {
        const Column& column = board.columns[c];
        if (c > 0) {
            text += ',';
        }
        text += std::to_string(column.capacity);
        if (column.spare) {
            text += 's';
        }
        text += ':';
        for (const Figure& figure : column.figures) {
            text += static_cast<char>((figure.hidden ? 'a' : 'A') + figure.kind);
        }
    }
    text += '/';
    for (std::size_t s = 0; s < board.history.size(); ++s) {
        const Board::Step& step = board.history[s];
        if (s > 0) {
            text += ',';
        }
        text +=
            std::to_string(step.move.from) + '-' + std::to_string(step.move.to) + 'x' + std::to_string(step.carried);
    }
    return text;
}

// `why` is left alone when the whole text can be read.
std::optional<Board> BoardRecord::Read(std::string_view text, std::string* why)
{
    Board board;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return Refuse(why, "no step history");
    }
    std::string_view columns = text.substr(0, slash);
    std::string_view steps = text.substr(slash + 1);
    while (!columns.empty()) {
        // The comma is due before each column but the first, so a trailing comma is refused: no
        // capacity follows it.
        if (!board.columns.empty() && !TakeChar(columns, ',')) {
            return Refuse(why, "a column does not end where the next begins");
        }
        Column column;
        if (!TakeNumber(columns, column.capacity) || column.capacity < 0 || column.capacity > Column::MaxFigures) {
            return Refuse(why, "column " + std::to_string(board.columns.size()) + " has no capacity of 0 to 4");
        }
        column.spare = TakeChar(columns, 's');
        if (!TakeChar(columns, ':')) {
            return Refuse(why, "column " + std::to_string(board.columns.size()) + " lacks its ':'");
        }
        while (!columns.empty() && columns.front() != ',') {
            const char c = columns.front();
            // Letter case carries the hidden flag: 'c' is a hidden figure of kind 2, 'C' the same
            // kind in view.
            const bool hidden = c >= 'a' && c < 'a' + KindCount;
            if (!hidden && !(c >= 'A' && c < 'A' + KindCount)) {
                return Refuse(why, "column " + std::to_string(board.columns.size()) + " holds an unknown kind");
            }
            column.figures.push_back({static_cast<std::uint8_t>(c - (hidden ? 'a' : 'A')), hidden});
            columns.remove_prefix(1);
        }
        // Only a spare column may hold more than its segments (its figures stay when it has none yet).
        if (column.Count() > Column::MaxFigures || (!column.spare && column.Count() > column.capacity)) {
            return Refuse(why, "column " + std::to_string(board.columns.size()) + " holds more than it can");
        }
        board.columns.push_back(std::move(column));
        if (static_cast<int>(board.columns.size()) > MaxColumns) {
            return Refuse(why, "more than " + std::to_string(MaxColumns) + " columns");
        }
    }
    const int n = static_cast<int>(board.columns.size());
    while (!steps.empty()) {
        if (!board.history.empty() && !TakeChar(steps, ',')) {
            return Refuse(why, "a step does not end where the next begins");
        }
        Board::Step step;
        if (!TakeNumber(steps, step.move.from) || !TakeChar(steps, '-') || !TakeNumber(steps, step.move.to) ||
            !TakeChar(steps, 'x') || !TakeNumber(steps, step.carried)) {
            return Refuse(why, "step " + std::to_string(board.history.size()) + " is not from-to x carried");
        }
        // Steps are checked for range, not replayed: from and to must be two different columns
        // among the n just read, so a text without columns can hold no step.
        if (step.move.from < 0 || step.move.from >= n || step.move.to < 0 || step.move.to >= n ||
            step.move.from == step.move.to || step.carried < 0 || step.carried > Board::MaxCarry) {
            return Refuse(why, "step " + std::to_string(board.history.size()) + " names no move of this board");
        }
        board.history.push_back(step);
        if (static_cast<int>(board.history.size()) > MaxSteps) {
            return Refuse(why, "more than " + std::to_string(MaxSteps) + " steps");
        }
    }
    return board;
}

} // namespace solver
