// The board rules that hold at any moment of play, checked from the game's own objects after every chaos action:
// each figure in one column, the kinds' totals of the level unchanged, no column over its capacity, and the step
// history leading back to the layout the level had when its history was last empty.
#pragma once

#include <engine/core/Handle.hpp>

#include <array>
#include <string>
#include <vector>

namespace Game::Level {
class LevelView;
class PlayerView;
class ColumnController;
} // namespace Game::Level

namespace gs::chaos {

class BoardAudit {
public:
    // The first broken rule of the board on screen, or an empty string. lifted: the figure in the player's hand
    // (in no column list) and the column it came from. settled: the level is in its play state
    // with no move or step back under way.
    std::string Check(const Game::Level::LevelView* board, const Game::Level::PlayerView* lifted,
                      const Game::Level::ColumnController* liftedFrom, bool settled);
    int Checks() const { return _checks; }

private:
    // Kinds bottom to top, per column.
    using Layout = std::vector<std::vector<int>>;

    engine::Handle<Game::Level::LevelView> _board;
    std::array<int, 13> _totals{};
    Layout _start;
    int _checks = 0;
};

} // namespace gs::chaos
