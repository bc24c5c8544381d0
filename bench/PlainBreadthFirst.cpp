/*
 * Finds the length of a shortest solution by visiting boards in order of their move count. Solve
 * turns the board into one string per column, and Join packs these into a single text that serves
 * as both queue entry and key of the visited map. Each text taken from the queue is unpacked by
 * Split, tested by Solved and expanded by trying Move on every ordered pair of columns. Capacities
 * stay in Layout, outside the text, because no move changes them.
 */
#include "PlainBreadthFirst.hpp"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

namespace {

// One text per board: a letter per figure, bottom first ('a'+kind shown, 'A'+kind hidden), '/' ends a column.
using Text = std::string;

struct Layout {
    std::vector<int> capacity;
};

std::vector<std::string> Split(const Text& text)
{
    std::vector<std::string> columns(1);
    for (char c : text) {
        if (c == '/') {
            columns.emplace_back();
        } else {
            columns.back() += c;
        }
    }
    // The closing '/' always opens one column too many: "ab//" gives "ab", "" and "", and dropping
    // the last leaves the two real columns.
    columns.pop_back();
    return columns;
}

Text Join(const std::vector<std::string>& columns)
{
    Text text;
    for (const std::string& column : columns) {
        text += column + '/';
    }
    return text;
}

bool Hidden(char c)
{
    return c >= 'A' && c <= 'Z';
}
char Kind(char c)
{
    return Hidden(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Solved(const std::vector<std::string>& columns)
{
    std::unordered_map<char, int> totals;
    for (const std::string& column : columns) {
        for (char c : column) {
            ++totals[Kind(c)];
        }
    }
    for (const std::string& column : columns) {
        if (column.empty()) {
            continue;
        }
        for (char c : column) {
            if (Kind(c) != Kind(column[0])) {
                return false;
            }
        }
        // A column of one kind must also hold all figures of that kind: "aa/a/" has three of 'a'
        // but only two in the first column, so it is not solved.
        if (static_cast<int>(column.size()) != totals[Kind(column[0])]) {
            return false;
        }
    }
    return true;
}

// The move rule: the shown run of one kind on top goes as far as the target has room, onto an empty column or
// onto the same kind; then hidden figures of the source's new top kind turn shown, down to another hidden kind.
bool Move(std::vector<std::string>& columns, const Layout& layout, std::size_t from, std::size_t to)
{
    std::string& source = columns[from];
    std::string& target = columns[to];
    if (from == to || source.empty() || Hidden(source.back())) {
        return false;
    }
    // Hidden tops were refused above, so kind is lower case and the loop below stops at a hidden
    // figure even of the same kind ('A' is not 'a').
    const char kind = source.back();
    // With capacity 4 and three figures the room is 1, so a run of two is split and one figure
    // stays behind.
    const int room = layout.capacity[to] - static_cast<int>(target.size());
    if (room <= 0 || (!target.empty() && Kind(target.back()) != kind)) {
        return false;
    }
    for (int moved = 0; moved < room && !source.empty() && source.back() == kind; ++moved) {
        target += kind;
        source.pop_back();
    }
    if (!source.empty()) {
        const char top = Kind(source.back());
        // For a source left as "BAA" the top kind is 'a': both 'A' turn shown and 'B' ends the
        // walk, giving "Baa".
        for (auto it = source.rbegin(); it != source.rend(); ++it) {
            if (!Hidden(*it)) {
                continue;
            }
            if (Kind(*it) != top) {
                break;
            }
            *it = top;
        }
    }
    return true;
}

} // namespace

PlainBreadthFirst::Result PlainBreadthFirst::Solve(const solver::Board& board, std::uint64_t budget)
{
    Layout layout;
    std::vector<std::string> start;
    for (const solver::Column& column : board.columns) {
        layout.capacity.push_back(column.capacity);
        std::string text;
        for (const solver::Figure& figure : column.figures) {
            // Kind 2 becomes 'c' shown or 'C' hidden. Kinds must lie in 0 to 25, or the letter
            // leaves the range Hidden tests.
            text += static_cast<char>((figure.hidden ? 'A' : 'a') + figure.kind);
        }
        start.push_back(text);
    }
    Result result;
    // A board is entered here when it is queued, not when it is taken out, so it is never queued
    // twice and keeps its smallest depth.
    std::unordered_map<Text, int> depth{{Join(start), 0}};
    std::deque<Text> queue{Join(start)};
    while (!queue.empty()) {
        const Text current = queue.front();
        queue.pop_front();
        const std::vector<std::string> columns = Split(current);
        const int d = depth[current];
        if (Solved(columns)) {
            result.length = d;
            result.states = depth.size();
            return result;
        }
        for (std::size_t from = 0; from < columns.size(); ++from) {
            for (std::size_t to = 0; to < columns.size(); ++to) {
                std::vector<std::string> next = columns;
                if (!Move(next, layout, from, to)) {
                    continue;
                }
                Text text = Join(next);
                if (depth.count(text) != 0) {
                    continue;
                }
                // Only a new board is held against the budget; repeats were skipped above.
                if (depth.size() >= budget) {
                    result.overBudget = true;
                    result.states = depth.size();
                    return result;
                }
                depth.emplace(text, d + 1);
                queue.push_back(std::move(text));
            }
        }
    }
    // The queue ran dry, so every reachable board was tried: length stays empty and overBudget
    // false, which marks the board unsolvable.
    result.states = depth.size();
    return result;
}

} // namespace bench
