// Copies the board on screen into the solver's board: columns in index order, real kinds, hidden flags, segments.
#pragma once

#include <board/Board.hpp>

#include <string>

namespace Game::Level {
class ColumnController;
class LevelView;
class PlayerView;
} // namespace Game::Level

namespace Game::Solving {

class LevelBoardReader {
public:
    struct Options {
        // A figure lifted off `liftedFrom` is counted back on it (the column list leaves it out while it hovers).
        const Level::PlayerView* lifted = nullptr;
        const Level::ColumnController* liftedFrom = nullptr;
        // The spare column counts as fully grown (the player can still add its segments).
        bool growSpare = false;
    };

    // Fills `out` reusing its buffers (no allocation once warm). False, with `error` set, when the board does not
    // fit the solver (too many columns, figures or kinds); `out` is then unusable.
    static bool Read(const Level::LevelView& view, const Options& options, solver::Board& out, std::string& error);
    // Segments of the spare column as it stands, -1 without one.
    static int SpareSegments(const Level::LevelView& view);
};

} // namespace Game::Solving
