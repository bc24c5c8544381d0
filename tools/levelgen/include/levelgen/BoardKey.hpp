// The identity of a board for duplicate checks: its columns as a multiset, with the kinds renamed canonically.
// Two boards share a key when one is the other with its columns reordered and its kinds renamed. Which figures
// are hidden and which column is the spare one are part of a column.
#pragma once

#include <board/Board.hpp>

#include <string>

namespace levelgen {

class BoardKey {
public:
    static std::string Of(const solver::Board& board);
};

} // namespace levelgen
