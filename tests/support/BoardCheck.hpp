// The game's board check (LevelView::Validate) as gtest failures, plus the history depth a test's moves imply.
#pragma once

#include <string>
#include <string_view>

namespace Game::Level {
class ColumnController;
class LevelView;
class PlayerView;
} // namespace Game::Level

namespace gs::test {

class BoardCheck {
public:
    // Counts moves and step backs from the history the board holds now.
    explicit BoardCheck(Game::Level::LevelView& board);

    // Counts afresh and has the board take its start again, after a move that records no step (the tutorial's)
    // or a switch of the game mode, which changes the history in use.
    void Rebase();
    void Moved() { ++_moves; }
    void SteppedBack() { ++_stepBacks; }

    // Adds a gtest failure for every broken rule. A figure that hovers (`lifted`) is in no column list; it
    // counts as the top of `liftedFrom`.
    void Check(std::string_view where, const Game::Level::PlayerView* lifted = nullptr,
               const Game::Level::ColumnController* liftedFrom = nullptr) const;

    // The current columns bottom to top as kind letters, "AAB|B|" (a hidden figure as a lower-case letter).
    static std::string Describe(const Game::Level::LevelView& board);

private:
    int HistoryDepth() const;

    Game::Level::LevelView& _board;
    int _baseDepth = 0;
    int _moves = 0;
    int _stepBacks = 0;
};

} // namespace gs::test
