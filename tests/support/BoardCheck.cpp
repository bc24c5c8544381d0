#include "BoardCheck.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameDataManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace gs::test {

namespace {

using Game::Level::ColumnController;
using Game::Level::LevelStep;
using Game::Level::PlayerView;

char Letter(const PlayerView* view)
{
    if (view->ID() < 0 || view->ID() >= 12) {
        return '#';
    }
    const char letter = static_cast<char>('A' + view->ID());
    return view->Enum() == Game::Level::PlayerEnum::Question ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string Kinds(const std::vector<const PlayerView*>& figures)
{
    std::string text;
    for (const PlayerView* view : figures) {
        text += Letter(view);
    }
    return text;
}

const std::vector<LevelStep>& History(const Game::Level::LevelView& board)
{
    return GameDataManager::Instance().GameModelType() == GameModelType::Level ? board.LevelSteps()
                                                                               : board.SpecialLevelSteps();
}

} // namespace

BoardCheck::BoardCheck(const Game::Level::LevelView& board) : _board(board)
{
    Rebase();
}

void BoardCheck::Rebase()
{
    _start = Snapshot(nullptr, nullptr);
    _kindTotals.fill(0);
    for (const Figures& column : _start) {
        for (const PlayerView* view : column) {
            if (view->ID() >= 0 && view->ID() < 12) {
                ++_kindTotals[static_cast<std::size_t>(view->ID())];
            }
        }
    }
    _baseDepth = HistoryDepth();
    _moves = 0;
    _stepBacks = 0;
}

int BoardCheck::HistoryDepth() const
{
    return static_cast<int>(History(_board).size());
}

std::vector<BoardCheck::Figures> BoardCheck::Snapshot(const PlayerView* lifted,
                                                      const ColumnController* liftedFrom) const
{
    std::vector<Figures> columns;
    for (const ColumnController* column : _board.Columns()) {
        columns.emplace_back(column->PlayerViews.begin(), column->PlayerViews.end());
        if (lifted != nullptr && column == liftedFrom) {
            columns.back().push_back(lifted);
        }
    }
    return columns;
}

std::string BoardCheck::Describe(const Game::Level::LevelView& board)
{
    std::string text;
    for (std::size_t c = 0; c < board.Columns().size(); ++c) {
        const ColumnController* column = board.Columns()[c];
        text += (c == 0 ? "" : "|") + Kinds(Figures(column->PlayerViews.begin(), column->PlayerViews.end()));
    }
    return text;
}

void BoardCheck::Check(std::string_view where, const PlayerView* lifted, const ColumnController* liftedFrom) const
{
    const auto& columns = _board.Columns();
    if (lifted != nullptr && std::find(columns.begin(), columns.end(), liftedFrom) == columns.end()) {
        ADD_FAILURE() << where << ": a figure hovers but the column it came from is not on the board";
    }
    const std::vector<Figures> now = Snapshot(lifted, liftedFrom);

    // Every figure of the start in exactly one column.
    std::map<const PlayerView*, std::size_t> home;
    for (std::size_t c = 0; c < _start.size(); ++c) {
        for (const PlayerView* view : _start[c]) {
            home[view] = c;
        }
    }
    std::map<const PlayerView*, std::size_t> seen;
    std::array<int, 12> totals{};
    for (std::size_t c = 0; c < now.size(); ++c) {
        for (const PlayerView* view : now[c]) {
            if (!home.contains(view)) {
                ADD_FAILURE() << where << ": column " << c << " holds a figure (" << Letter(view)
                              << ") that was on no column at the start";
            }
            if (auto [it, fresh] = seen.emplace(view, c); !fresh) {
                ADD_FAILURE() << where << ": a figure (" << Letter(view) << ") is in column " << it->second
                              << " and in column " << c;
            }
            if (view->ID() >= 0 && view->ID() < 12) {
                ++totals[static_cast<std::size_t>(view->ID())];
            }
        }
    }
    for (const auto& [view, column] : home) {
        if (!seen.contains(view)) {
            ADD_FAILURE() << where << ": a figure (" << Letter(view) << ") that started in column " << column
                          << " is in no column";
        }
    }
    for (std::size_t kind = 0; kind < totals.size(); ++kind) {
        if (totals[kind] != _kindTotals[kind]) {
            ADD_FAILURE() << where << ": kind " << static_cast<char>('A' + kind) << " has " << totals[kind]
                          << " figures on the board, " << _kindTotals[kind] << " at the start";
        }
    }
    const std::vector<int>& all = _board.AllItemID();
    for (std::size_t kind = 0; kind < totals.size() && !all.empty(); ++kind) {
        const auto listed = std::count(all.begin(), all.end(), static_cast<int>(kind));
        if (listed != totals[kind]) {
            ADD_FAILURE() << where << ": kind " << static_cast<char>('A' + kind) << " has " << totals[kind]
                          << " figures on the board but AllItemID lists " << listed;
        }
    }

    // No column over its segments or over four.
    for (std::size_t c = 0; c < now.size(); ++c) {
        const int count = static_cast<int>(now[c].size());
        const int capacity = std::min(static_cast<int>(columns[c]->pillars.size()), ColumnController::_playersCountMax);
        if (count > capacity) {
            ADD_FAILURE() << where << ": column " << c << " holds " << count << " figures (" << Kinds(now[c])
                          << ") over its capacity " << capacity;
        }
    }

    // The history: one step per move not stepped back, and replaying it backwards gives the start.
    const std::vector<LevelStep>& steps = History(_board);
    const int expectedDepth = _baseDepth + _moves - _stepBacks;
    if (static_cast<int>(steps.size()) != expectedDepth) {
        ADD_FAILURE() << where << ": the history holds " << steps.size() << " steps after " << _moves << " moves and "
                      << _stepBacks << " step backs (expected " << expectedDepth << ")";
    }
    std::vector<Figures> board = now;
    for (std::size_t s = steps.size(); s-- > 0;) {
        const LevelStep& step = steps[s];
        const int columnCount = static_cast<int>(board.size());
        if (step.startColumnIndex < 0 || step.startColumnIndex >= columnCount || step.endColumnIndex < 0 ||
            step.endColumnIndex >= columnCount || step.startColumnIndex == step.endColumnIndex) {
            ADD_FAILURE() << where << ": step " << s << " goes from column " << step.startColumnIndex << " to column "
                          << step.endColumnIndex << " on a board of " << columnCount;
            return;
        }
        Figures& target = board[static_cast<std::size_t>(step.endColumnIndex)];
        Figures& source = board[static_cast<std::size_t>(step.startColumnIndex)];
        if (step.viewCount < 1 || step.viewCount > 3 || step.viewCount > static_cast<int>(target.size()) ||
            step.viewIndex != static_cast<int>(target.size()) - 1) {
            ADD_FAILURE() << where << ": step " << s << " (" << step.viewCount << " figures, top index "
                          << step.viewIndex << ") does not fit its target column " << step.endColumnIndex
                          << ", which holds " << Kinds(target);
            return;
        }
        const int kind = target.back()->ID();
        for (int i = 0; i < step.viewCount; ++i) {
            const PlayerView* view = target.back();
            if (view->ID() != kind) {
                ADD_FAILURE() << where << ": step " << s << " moved " << step.viewCount << " figures but target column "
                              << step.endColumnIndex << " holds " << Kinds(target) << " on top";
            }
            target.pop_back();
            source.push_back(view);
        }
    }
    for (std::size_t c = 0; c < board.size() && c < _start.size(); ++c) {
        if (board[c] != _start[c]) {
            ADD_FAILURE() << where << ": replaying the history leaves column " << c << " with " << Kinds(board[c])
                          << ", it started with " << Kinds(_start[c]);
        }
    }
}

} // namespace gs::test
