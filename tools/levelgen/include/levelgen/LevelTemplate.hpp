// Writes a board as a level template file, in the form the game spawns: a root LevelView listing the columns in
// order, each column a node with its collider, ColumnController, platform, pillar parent, cap, particles and
// figures. Boards of more than four columns stand in rows of at most four, the first columns in the back row.
#pragma once

#include <board/Board.hpp>

#include <string>
#include <utility>
#include <vector>

namespace levelgen {

class LevelTemplate {
public:
    static constexpr int RowWidth = 4;
    static constexpr double ColumnSpacing = 1.45;
    static constexpr double RowSpacing = 3.4;
    static constexpr double FrontRowLimit = -3.4; // the front row of a three-row board

    // (x, z) of each column on the ground: rows as even as possible, the longer ones first, each row centred;
    // the last column (the spare one when there is one) therefore stands in the front row. The rows are centred on
    // the origin, but a board of four rows stands one row further back so its front row is a three-row board's.
    static std::vector<std::pair<double, double>> Layout(int columns);
    // The file's text: compact JSON and a final line break (indented, 200 levels took 9 MB, twice the download
    // of the compact form even compressed). A spare column must be the last one.
    static std::string Write(const solver::Board& board, const std::string& name);
};

} // namespace levelgen
