// The board's bookkeeping rules, checked after moves in debug and sanitizer builds: every figure in exactly one
// column list, kinds counted as at the start, no column over its segments, a history leading back to the start,
// and columns that show the level's board (figures, hidden flags, segments, steps).
#pragma once

#include "game/level/LevelStep.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Level {

class ColumnController;
class LevelView;
class PlayerView;

class BoardValidation {
public:
    using FailHandler = void (*)(std::string_view message);

    // The board as it stands now is the start that its history must lead back to.
    void TakeStart(const LevelView& board);
    // The same after a move that records no step; the count of each kind stays the one of the first start.
    void Rebase(const LevelView& board);

    // One line per broken rule, empty when the board is sound. A figure that hovers (`lifted`) is in no column
    // list; it counts as the top of `liftedFrom`.
    std::vector<std::string> Problems(const LevelView& board, const PlayerView* lifted,
                                      const ColumnController* liftedFrom) const;

    // The columns bottom to top as kind letters, "AAB|B|" (a hidden figure as a lower-case letter).
    static std::string Describe(const LevelView& board);

    // Where a broken board is reported; by default an error line and an abort, so no run carries on past it.
    static void Fail(std::string_view message);
    // nullptr restores the default.
    static void SetFailHandler(FailHandler handler);

private:
    using Figures = std::vector<const PlayerView*>;

    // Takes the steps back, latest first; false (with the reason) at a step that does not fit the board.
    static bool ReplayBack(const std::vector<LevelStep>& steps, std::vector<Figures>& replayed,
                           std::vector<std::string>& problems);
    static std::vector<Figures> Snapshot(const LevelView& board, const PlayerView* lifted,
                                         const ColumnController* liftedFrom);

    std::vector<Figures> _start;
    std::array<int, 12> _kindTotals{};
};

} // namespace Game::Level
