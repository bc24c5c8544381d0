// Reads a level template file into a solver Board: the root LevelView's columns in order, each with its figures.
#pragma once

#include "board/Board.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace solver {

class LevelReader {
public:
    static constexpr int MaxDepth = 64;

    struct Result {
        std::optional<Board> board;
        std::string error; // "FILE: JSON path: what is wrong" when board is empty

        bool Ok() const { return board.has_value(); }
    };

    // sparePillars: segments given to every spare column before solving (the player's add-pillar aid); 0 by default.
    // Never throws on bad input.
    static Result Parse(std::string_view text, const std::string& file, int sparePillars = 0);
    static Result Load(const std::string& path, int sparePillars = 0);
    // "Level7" for ".../Level7.json".
    static std::string LevelName(const std::string& path);
};

} // namespace solver
