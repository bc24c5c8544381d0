// The compact text a board is kept in between runs: every column (capacity, spare mark, figures bottom first with
// hidden ones in lower case) and the step history, e.g. "4:ABb,4:B,1s:/0-1x1,2-1x0".
#pragma once

#include "board/Board.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace solver {

class BoardRecord {
public:
    // Columns this text form holds at most; more is a damaged record.
    static constexpr int MaxColumns = 32;
    // Steps a history may hold in the text form.
    static constexpr int MaxSteps = 4096;

    static std::string Write(const Board& board);
    // The board, or nothing (with the reason in `why` when given) for a text that is not one this form writes:
    // an unknown kind, a capacity above Column::MaxFigures, more figures than a column of that capacity holds
    // (a spare column may hold figures with fewer segments only as Board allows), a step naming a column that does
    // not exist, or stray characters.
    static std::optional<Board> Read(std::string_view text, std::string* why = nullptr);
};

} // namespace solver
