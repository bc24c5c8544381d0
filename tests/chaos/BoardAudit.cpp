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
                              const ColumnController* liftedFrom, bool settled)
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
    // The player's figure is in no list while it hovers; once dropped it is in its new column's list, still in
    // flight for a few frames.
    const bool inFlight = lifted != nullptr && seen.contains(lifted);
    if (lifted != nullptr && !inFlight) {
        // While a challenge loads, the play state has let go of the held figure's column (the figure goes back
        // when the numbered level is played again): nothing can be said of the totals this moment.
        const auto from = std::find(columns.begin(), columns.end(), liftedFrom);
        if (from == columns.end()) {
            return {};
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
    if (history.empty() && lifted == nullptr) {
        _start = now;
        return {};
    }
    // A move in flight is on its new column already; its step is recorded when it lands.
    // Once the level is won its last move is never recorded (the play state has ended): the history is done.
    if (_start.empty() || inFlight || !settled) {
        return {}; // Or first seen with a history: nothing to lead back to.
    }
    Layout replay = now;
    // Steps name columns by their Index, which need not be their place in the board's list.
    const auto place = [&columns](int index) -> std::ptrdiff_t {
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [index](const ColumnController* column) { return column->Index == index; });
        return found == columns.end() ? -1 : found - columns.begin();
    };
    for (std::size_t s = history.size(); s-- > 0;) {
        const LevelStep& step = history[s];
        const std::ptrdiff_t to = place(step.endColumnIndex);
        const std::ptrdiff_t from = place(step.startColumnIndex);
        if (to < 0 || from < 0 || to == from) {
            return "step " + std::to_string(s) + " goes from column " + std::to_string(step.startColumnIndex) +
                   " to column " + std::to_string(step.endColumnIndex) + " on a board of " +
                   std::to_string(replay.size());
        }
        auto& target = replay[static_cast<std::size_t>(to)];
        auto& source = replay[static_cast<std::size_t>(from)];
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
        std::string steps;
        for (const LevelStep& step : history) {
            steps += " " + std::to_string(step.startColumnIndex) + ">" + std::to_string(step.endColumnIndex) + "x" +
                     std::to_string(step.viewCount);
        }
        return "the history does not lead back to the level's start: now " + Describe(now) + ", replayed " +
               Describe(replay) + ", start " + Describe(_start) + ", steps" + steps;
    }
    return {};
}

} // namespace gs::chaos
