/*
 * Turns the problems found by the board's own validation into gtest failures and adds one check:
 * the history must be as deep as at the last Rebase, plus the counted moves, minus the counted
 * step backs. A test therefore has to report each move and step back before it calls Check.
 */
#include "BoardCheck.hpp"

#include "game/level/BoardValidation.hpp"
#include "game/level/LevelView.hpp"

#include <gtest/gtest.h>

namespace gs::test {

BoardCheck::BoardCheck(Game::Level::LevelView& board) : _board(board)
{
    Rebase();
}

void BoardCheck::Rebase()
{
    _board.RestartValidation();
    _baseDepth = HistoryDepth();
    _moves = 0;
    _stepBacks = 0;
}

int BoardCheck::HistoryDepth() const
{
    return static_cast<int>(_board.CurrentSteps().size());
}

std::string BoardCheck::Describe(const Game::Level::LevelView& board)
{
    return Game::Level::BoardValidation::Describe(board);
}

void BoardCheck::Check(std::string_view where, const Game::Level::PlayerView* lifted,
                       const Game::Level::ColumnController* liftedFrom) const
{
    for (const std::string& problem : _board.Validate(lifted, liftedFrom)) {
        ADD_FAILURE() << where << ": " << problem;
    }
    // With a base of 2, three moves and one step back the history must hold 4 steps.
    const int expectedDepth = _baseDepth + _moves - _stepBacks;
    if (HistoryDepth() != expectedDepth) {
        ADD_FAILURE() << where << ": the history holds " << HistoryDepth() << " steps after " << _moves << " moves and "
                      << _stepBacks << " step backs (expected " << expectedDepth << ")";
    }
}

} // namespace gs::test
