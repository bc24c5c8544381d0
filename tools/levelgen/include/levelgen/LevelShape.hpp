// What one level is made of before its figures are dealt: kinds, empty columns, a spare column, hidden figures,
// and whether the figures are spread over every column instead of filling whole columns.
#pragma once

#include "levelgen/Rng.hpp"

#include <board/Board.hpp>

#include <optional>

namespace levelgen {

struct LevelShape {
    int kinds = 3;
    int empties = 2;    // columns beyond the kinds' count; with `spread` their room is shared out instead
    bool spare = false; // a spare column without segments stands last
    int hidden = 0;     // figures under the question look, never a column's top figure
    bool spread = false;

    int Columns() const { return kinds + empties + (spare ? 1 : 0); }
    // Deals four figures of every kind at random. None when the deal already completes a column (a level should
    // not start with a finished column) or when there are not enough places below the tops for the hidden ones.
    std::optional<solver::Board> Deal(Rng& rng) const;
};

} // namespace levelgen
