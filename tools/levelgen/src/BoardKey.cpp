/*
 * Turns a board into a text that stays the same when its columns are reordered or its kinds
 * renamed. Each kind carries a color, a class number held in an array indexed by kind, and all
 * kinds present start in one class. Refine splits the classes by position, Search forces a split
 * where kinds remain tied, and Spell writes the columns once every kind has a color of its own.
 * Search hands its colors on by value, so each branch of the recursion works on its own copy.
 */
#include "levelgen/BoardKey.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace levelgen {

namespace {

using Colors = std::array<int, solver::KindCount>; // -1 for a kind the board does not hold

// The value must be in the list, which must be sorted without repeats; only then is the lower
// bound its exact rank.
template <typename T> int RankOf(const std::vector<T>& sortedUnique, const T& value)
{
    return static_cast<int>(std::lower_bound(sortedUnique.begin(), sortedUnique.end(), value) - sortedUnique.begin());
}

// Doubling leaves the lowest bit for the hidden flag: color 3 gives 6 when shown and 7 when
// hidden.
std::vector<int> ColumnSignature(const solver::Column& column, const Colors& colors)
{
    std::vector<int> signature{column.spare ? 1 : 0};
    for (const solver::Figure& figure : column.figures) {
        signature.push_back(colors[figure.kind] * 2 + (figure.hidden ? 1 : 0));
    }
    return signature;
}

int DistinctCount(const Colors& colors)
{
    std::vector<int> present;
    for (int color : colors) {
        if (color >= 0) {
            present.push_back(color);
        }
    }
    std::sort(present.begin(), present.end());
    return static_cast<int>(std::unique(present.begin(), present.end()) - present.begin());
}

// Splits kinds by where they stand, in columns told apart by the kinds they hold, until nothing splits further.
// Every step depends on the structure only, never on the kinds' names, and keeps the order of earlier classes.
void Refine(const solver::Board& board, Colors& colors)
{
    int distinct = DistinctCount(colors);
    for (;;) {
        std::vector<std::vector<int>> columnSignatures;
        for (const solver::Column& column : board.columns) {
            columnSignatures.push_back(ColumnSignature(column, colors));
        }
        // Columns are known by the rank of their signature, not by their index, so their order on
        // the board drops out and equal columns share a rank.
        std::vector<std::vector<int>> uniqueColumns = columnSignatures;
        std::sort(uniqueColumns.begin(), uniqueColumns.end());
        uniqueColumns.erase(std::unique(uniqueColumns.begin(), uniqueColumns.end()), uniqueColumns.end());

        std::array<std::vector<int>, solver::KindCount> kindSignatures;
        for (int k = 0; k < solver::KindCount; ++k) {
            // The old color leads the signature. Kinds of different classes therefore never merge,
            // and sorting keeps the classes in their earlier order.
            if (colors[k] >= 0) {
                kindSignatures[k].push_back(colors[k]);
            }
        }
        std::array<std::vector<std::pair<int, int>>, solver::KindCount> places;
        for (std::size_t c = 0; c < board.columns.size(); ++c) {
            const int columnRank = RankOf(uniqueColumns, columnSignatures[c]);
            const auto& figures = board.columns[c].figures;
            for (std::size_t i = 0; i < figures.size(); ++i) {
                places[figures[i].kind].emplace_back(columnRank, static_cast<int>(i));
            }
        }
        std::vector<std::vector<int>> uniqueKinds;
        for (int k = 0; k < solver::KindCount; ++k) {
            if (colors[k] < 0) {
                continue;
            }
            // Places were gathered in board order; sorting makes (1,0),(0,2) and (0,2),(1,0) the
            // same signature.
            std::sort(places[k].begin(), places[k].end());
            for (const auto& [columnRank, position] : places[k]) {
                kindSignatures[k].push_back(columnRank);
                kindSignatures[k].push_back(position);
            }
            uniqueKinds.push_back(kindSignatures[k]);
        }
        std::sort(uniqueKinds.begin(), uniqueKinds.end());
        uniqueKinds.erase(std::unique(uniqueKinds.begin(), uniqueKinds.end()), uniqueKinds.end());
        for (int k = 0; k < solver::KindCount; ++k) {
            if (colors[k] >= 0) {
                colors[k] = RankOf(uniqueKinds, kindSignatures[k]);
            }
        }
        const int now = DistinctCount(colors);
        // Classes can only split, so an unchanged count means an unchanged partition. The count
        // cannot pass KindCount, which ends the loop.
        if (now == distinct) {
            return;
        }
        distinct = now;
    }
}

// Needs colors without ties. A column with color 0 shown and color 1 hidden, beside an empty one,
// gives "-|Ab".
std::string Spell(const solver::Board& board, const Colors& colors)
{
    std::vector<std::string> columns;
    for (const solver::Column& column : board.columns) {
        std::string text = column.spare ? "S" : "";
        for (const solver::Figure& figure : column.figures) {
            text += static_cast<char>((figure.hidden ? 'a' : 'A') + colors[figure.kind]);
        }
        // The dash keeps empty columns in the key; with an empty text in front, the separator test
        // below would still see an empty key.
        columns.push_back(text.empty() ? "-" : text);
    }
    std::sort(columns.begin(), columns.end());
    std::string key;
    for (const std::string& column : columns) {
        key += key.empty() ? "" : "|";
        key += column;
    }
    return key;
}

// Tied kinds are told apart by trying each one first in turn; the smallest spelling is the key.
std::string Search(const solver::Board& board, Colors colors)
{
    // Must come before the counting: a split can leave colors beyond KindCount, and Refine brings
    // them back to ranks from 0 that can index members.
    Refine(board, colors);
    std::array<int, solver::KindCount> members{};
    for (int color : colors) {
        if (color >= 0) {
            ++members[color];
        }
    }
    int tied = -1;
    // The lowest tied color is chosen by class, not by kind index, so renamed boards branch on the
    // same class.
    for (int color = 0; color < solver::KindCount && tied < 0; ++color) {
        if (members[color] > 1) {
            tied = color;
        }
    }
    if (tied < 0) {
        return Spell(board, colors);
    }
    std::string best;
    for (int k = 0; k < solver::KindCount; ++k) {
        if (colors[k] != tied) {
            continue;
        }
        Colors split = colors;
        for (int j = 0; j < solver::KindCount; ++j) {
            if (split[j] >= 0) {
                // Kind k moves ahead of its class and the other classes keep their order: colors
                // 0, 1, 1 with the second kind chosen become 1, 2, 3. Each split adds a class, so
                // the recursion ends.
                split[j] = split[j] * 2 + (j == k ? 0 : 1);
            }
        }
        std::string key = Search(board, split);
        if (best.empty() || key < best) {
            best = std::move(key);
        }
    }
    return best;
}

} // namespace

std::string BoardKey::Of(const solver::Board& board)
{
    // Marks which kinds are present, all with the same color so that no name counts. A board
    // without figures has no ties and is spelled at once.
    Colors colors;
    colors.fill(-1);
    for (const solver::Column& column : board.columns) {
        for (const solver::Figure& figure : column.figures) {
            colors[figure.kind] = 0;
        }
    }
    return Search(board, colors);
}

} // namespace levelgen
