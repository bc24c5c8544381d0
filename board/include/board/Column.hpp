// A column of the solver's board: its capacity in segments and its figures, bottom first.
#pragma once

#include "board/Figure.hpp"

#include <vector>

namespace solver {

class Column {
public:
    static constexpr int MaxFigures = 4;

    int capacity = MaxFigures; // a spare column has 0 until pillars are added
    bool spare = false;
    std::vector<Figure> figures; // index 0 at the bottom

    int Count() const { return static_cast<int>(figures.size()); }
    // Free places; never negative, although a spare column without segments may still hold figures.
    int Room() const { return capacity > Count() ? capacity - Count() : 0; }
    // Same-kind figures from the top that are not hidden; 0 when empty or when the top figure is hidden.
    int TopRun() const;
    // The move rule for the target: whether a figure of this kind may be put on top (a hidden top of the same real
    // kind accepts). `lifted` figures of the top hover above the column (the player picked them up) and count as
    // gone, so the column they came from is asked as it stands under them.
    bool Accepts(int kind, int lifted = 0) const;
    // After figures left: reveals hidden figures of the new top's kind, from the top down to the first
    // hidden figure of another kind; visible figures on the way are passed over.
    void RevealFromTop();
};

} // namespace solver
