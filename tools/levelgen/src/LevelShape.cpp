/*
 * Deals a random board of a given shape from the caller's generator. Deal fixes how many figures
 * each column gets, shuffles the figures, fills the columns in turn, then hides some figures and
 * adds the spare column. It returns nothing when a column comes out already complete or too few
 * figures can be hidden, so callers try again with further draws.
 */
#include "levelgen/LevelShape.hpp"

#include <algorithm>
#include <utility>

namespace levelgen {

std::optional<solver::Board> LevelShape::Deal(Rng& rng) const
{
    const int normal = kinds + empties;
    std::vector<int> counts(static_cast<std::size_t>(normal), 0);
    for (int c = 0; c < kinds; ++c) {
        counts[static_cast<std::size_t>(c)] = solver::Column::MaxFigures;
    }
    if (spread && empties > 0) {
        // Every column starts full and gives up places at random until the empties' room is shared out.
        std::fill(counts.begin(), counts.end(), solver::Column::MaxFigures);
        // Only a place really taken is counted, so the total is exact. With 6 kinds and 2 empties,
        // 8 full columns lose two columns' worth and leave room for exactly the 6 kinds' figures.
        for (int taken = 0; taken < empties * solver::Column::MaxFigures;) {
            const int c = rng.Below(normal);
            if (counts[static_cast<std::size_t>(c)] > 0) {
                --counts[static_cast<std::size_t>(c)];
                ++taken;
            }
        }
    }
    std::vector<solver::Figure> figures;
    for (int k = 0; k < kinds; ++k) {
        for (int i = 0; i < solver::Column::MaxFigures; ++i) {
            figures.push_back({static_cast<std::uint8_t>(k), false});
        }
    }
    rng.Shuffle(figures);

    solver::Board board;
    board.columns.resize(static_cast<std::size_t>(normal));
    std::size_t next = 0;
    std::vector<std::pair<int, int>> belowTops;
    for (int c = 0; c < normal; ++c) {
        solver::Column& column = board.columns[static_cast<std::size_t>(c)];
        for (int i = 0; i < counts[static_cast<std::size_t>(c)]; ++i) {
            column.figures.push_back(figures[next++]);
        }
        const bool complete = column.Count() == solver::Column::MaxFigures &&
                              std::all_of(column.figures.begin(), column.figures.end(), [&](const solver::Figure& f) {
                                  return f.kind == column.figures.front().kind;
                              });
        if (complete) {
            return std::nullopt;
        }
        // The last figure of a column is left out, so it is never hidden.
        for (int i = 0; i + 1 < column.Count(); ++i) {
            belowTops.emplace_back(c, i);
        }
    }
    if (hidden > static_cast<int>(belowTops.size())) {
        return std::nullopt;
    }
    // Taking the first entries of a shuffled list hides distinct figures without redrawing.
    rng.Shuffle(belowTops);
    for (int h = 0; h < hidden; ++h) {
        const auto [c, i] = belowTops[static_cast<std::size_t>(h)];
        board.columns[static_cast<std::size_t>(c)].figures[static_cast<std::size_t>(i)].hidden = true;
    }
    if (spare) {
        solver::Column column;
        column.spare = true;
        // The spare starts with no room and goes last, as LevelTemplate::Write requires.
        column.capacity = 0;
        board.columns.push_back(column);
    }
    return board;
}

} // namespace levelgen
