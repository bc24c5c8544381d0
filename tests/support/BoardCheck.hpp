// Checks a board's bookkeeping after a move or a step back: figures, kinds, capacities and the step history.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Level {
class ColumnController;
class LevelView;
class PlayerView;
} // namespace Game::Level

namespace gs::test {

class BoardCheck {
public:
    // The board as it stands now is the start that the history must lead back to.
    explicit BoardCheck(const Game::Level::LevelView& board);

    // Takes the current board as the start again, after a move that records no step (the tutorial's).
    void Rebase();
    void Moved() { ++_moves; }
    void SteppedBack() { ++_stepBacks; }

    // Adds a gtest failure naming the column for every broken rule. A figure that hovers (`lifted`) is in no
    // column list; it counts as the top of `liftedFrom`.
    void Check(std::string_view where, const Game::Level::PlayerView* lifted = nullptr,
               const Game::Level::ColumnController* liftedFrom = nullptr) const;

    // The current columns bottom to top as kind letters, "AAB|B|" (a hidden figure as a lower-case letter).
    static std::string Describe(const Game::Level::LevelView& board);

private:
    using Figures = std::vector<const Game::Level::PlayerView*>;

    std::vector<Figures> Snapshot(const Game::Level::PlayerView* lifted,
                                  const Game::Level::ColumnController* liftedFrom) const;
    int HistoryDepth() const;

    const Game::Level::LevelView& _board;
    std::vector<Figures> _start;
    std::array<int, 12> _kindTotals{};
    int _baseDepth = 0;
    int _moves = 0;
    int _stepBacks = 0;
};

} // namespace gs::test
