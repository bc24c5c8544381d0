// Reads a level template file into a solver Board: the root LevelView's columns in order, each with its figures.
#pragma once

#include "board/Board.hpp"

#include <engine/base/LoadResult.hpp>

#include <string>
#include <string_view>

namespace solver {

class LevelReader {
public:
    static constexpr int MaxDepth = 64;

    // The board, or why there is none: the level file, the JSON path of the fault ("nodes[0].components[1]"; empty
    // when the file as a whole is wrong) and what is wrong. Error() reads "FILE: JSON path: what is wrong".
    using Result = engine::LoadResult<Board>;

    // sparePillars: segments given to every spare column before solving (the player's add-pillar aid); 0 by default.
    // Never throws on bad input.
    static Result Parse(std::string_view text, const std::string& file, int sparePillars = 0);
    static Result Load(const std::string& path, int sparePillars = 0);
    // "Level7" for ".../Level7.json".
    static std::string LevelName(const std::string& path);
};

} // namespace solver
