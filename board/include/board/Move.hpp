// One move of the puzzle: the top run of column `from` goes onto column `to` (indices in level order).
#pragma once

namespace solver {

struct Move {
    int from = 0;
    int to = 0;

    friend bool operator==(const Move&, const Move&) = default;
};

} // namespace solver
