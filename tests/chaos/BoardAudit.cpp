#include "BoardAudit.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameDataManager.hpp"

#include <algorithm>
#include <set>

namespace gs::chaos {

namespace {

using Game::Level::ColumnController;
using Game::Level::LevelStep;
using Game::Level::PlayerView;

std::size_t KindSlot(int kind)
{
    return kind >= 0 && kind < 12 ? static_cast<std::size_t>(kind) : 12;
}

std::string Describe(const std::vector<std::vector<int>>& layout)
{
    std::string text;
    for (std::size_t c = 0; c < layout.size(); ++c) {
        text += c == 0 ? "" : "|";
        for (int kind : layout[c]) {
            text += kind >= 0 && kind < 12 ? static_cast<char>('A' + kind) : '#';
        }
    }
    return text;
}

} // namespace

std::string BoardAudit::Check(const Game::Level::LevelView* board, const PlayerView* lifted,
                              const ColumnController* liftedFrom, bool tutorialRunning)
{
    if (board == nullptr) {
        return {};
    }
    ++_checks;
    const auto& columns = board->Columns();
    Layout now;
    std::set<const PlayerView*> seen;
    std::array<int, 13> totals{};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnController* column = columns[c];
        if (column == nullptr) {
            return "column " + std::to_string(c) + " of the board is missing";
        }
        now.emplace_back();
        for (const PlayerView* view : column->PlayerViews) {
            if (view == nullptr) {
                return "column " + std::to_string(c) + " lists an absent figure";
            }
            if (!seen.insert(view).second) {
                return "a figure stands in two column lists (column " + std::to_string(c) + ")";
            }
            now.back().push_back(view->ID());
            ++totals[KindSlot(view->ID())];
        }
        const int capacity = std::min(static_cast<int>(column->pillars.size()), ColumnController::_playersCountMax);
        if (static_cast<int>(column->PlayerViews.size()) > capacity) {
            return "column " + std::to_string(c) + " holds " + std::to_string(column->PlayerViews.size()) +
                   " figures over its capacity " + std::to_string(capacity) + ": " + Describe(now);
        }
    }
    if (lifted != nullptr) {
        if (seen.contains(lifted)) {
            return "the lifted figure is still in a column list";
        }
        const auto from = std::find(columns.begin(), columns.end(), liftedFrom);
        if (from == columns.end()) {
            return "a figure is lifted from a column that is not on the board";
        }
        ++totals[KindSlot(lifted->ID())];
        now[static_cast<std::size_t>(from - columns.begin())].push_back(lifted->ID());
    }

    const auto& history = GameDataManager::Instance().GameModelType() == GameModelType::Level
                              ? board->LevelSteps()
                              : board->SpecialLevelSteps();
    if (_board.Get() != board) {
        _board = engine::Handle<Game::Level::LevelView>(board);
        _totals = totals;
        _start = history.empty() ? now : Layout{};
    }
    if (totals != _totals) {
        return "the board's figures changed kinds or number during the level: " + Describe(now);
    }
    // The tutorial's moves record no step, so its board is a new start.
    if ((history.empty() && lifted == nullptr) || tutorialRunning) {
        _start = now;
        return {};
    }
    if (_start.empty()) {
        return {}; // First seen with a history: nothing to lead back to.
    }
    Layout replay = now;
    for (std::size_t s = history.size(); s-- > 0;) {
        const LevelStep& step = history[s];
        const int count = static_cast<int>(replay.size());
        if (step.startColumnIndex < 0 || step.startColumnIndex >= count || step.endColumnIndex < 0 ||
            step.endColumnIndex >= count || step.startColumnIndex == step.endColumnIndex) {
            return "step " + std::to_string(s) + " goes from column " + std::to_string(step.startColumnIndex) +
                   " to column " + std::to_string(step.endColumnIndex) + " on a board of " + std::to_string(count);
        }
        auto& target = replay[static_cast<std::size_t>(step.endColumnIndex)];
        auto& source = replay[static_cast<std::size_t>(step.startColumnIndex)];
        if (step.viewCount < 1 || step.viewCount > static_cast<int>(target.size())) {
            return "step " + std::to_string(s) + " carried " + std::to_string(step.viewCount) +
                   " figures but its target holds " + std::to_string(target.size()) + ": " + Describe(now);
        }
        for (int i = 0; i < step.viewCount; ++i) {
            source.push_back(target.back());
            target.pop_back();
        }
    }
    if (replay != _start) {
        return "the history does not lead back to the level's start: now " + Describe(now) + ", replayed " +
               Describe(replay) + ", start " + Describe(_start);
    }
    return {};
}

} // namespace gs::chaos
