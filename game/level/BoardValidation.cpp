/*
 * Checks the columns of a level against three other accounts of them: the figures at the start,
 * the solver's board and the step history. TakeStart must run first, as it stores the start
 * columns and the count of each kind; Rebase replaces only the columns. Problems then takes a
 * snapshot of the present, compares it figure by figure and walks the history backwards to see
 * whether it ends at the stored start. It only gathers messages and leaves the board alone; Fail
 * is the separate step that reports one.
 */
#include "game/level/BoardValidation.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"

#include <engine/base/EngineLog.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace Game::Level {

namespace {

// Must equal the size of _kindTotals in the header, since both arrays are indexed by the same kind
// numbers.
constexpr int KindCount = 12;

BoardValidation::FailHandler& Handler()
{
    static BoardValidation::FailHandler handler = nullptr;
    return handler;
}

bool KnownKind(const PlayerView* view)
{
    return view->ID() >= 0 && view->ID() < KindCount;
}

// Kind 2 gives 'C', or 'c' while the figure is a question one; a kind outside 0 to 11 gives '#'.
char Letter(const PlayerView* view)
{
    if (!KnownKind(view)) {
        return '#';
    }
    const char letter = static_cast<char>('A' + view->ID());
    return view->Enum() == PlayerEnum::Question ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string Kinds(const std::vector<const PlayerView*>& figures)
{
    std::string text;
    for (const PlayerView* view : figures) {
        text += Letter(view);
    }
    return text;
}

// Spells a solver column with the same letters as the overload above, because Problems compares
// the two strings. '#' is left out of the lower-case shift, which would turn it into 'C', the
// letter of a real kind.
std::string Kinds(const solver::Column& column)
{
    std::string text;
    for (const solver::Figure& figure : column.figures) {
        const char letter = figure.kind < KindCount ? static_cast<char>('A' + figure.kind) : '#';
        text += figure.hidden && letter != '#' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return text;
}

std::string KindName(std::size_t kind)
{
    return std::string(1, static_cast<char>('A' + kind));
}

} // namespace

// Takes no hovering figure into account, so call it while none is lifted; a lifted one would be
// missing from the start and be reported as foreign later.
void BoardValidation::TakeStart(const LevelView& board)
{
    _start = Snapshot(board, nullptr, nullptr);
    _kindTotals.fill(0);
    for (const Figures& column : _start) {
        for (const PlayerView* view : column) {
            // A figure of unknown kind is left out of the totals but is still tracked by its
            // pointer in _start.
            if (KnownKind(view)) {
                ++_kindTotals[static_cast<std::size_t>(view->ID())];
            }
        }
    }
}

void BoardValidation::Rebase(const LevelView& board)
{
    // The steps recorded before stay on the history: the new start is the board with them taken back.
    std::vector<Figures> start = Snapshot(board, nullptr, nullptr);
    // Messages are dropped here because Problems replays the level's history itself and reports a
    // step that does not fit.
    std::vector<std::string> ignored;
    ReplayBack(board.CurrentSteps(), start, ignored);
    _start = std::move(start);
}

// Copies pointers, not figures: a later change of kind or question state shows through a stored
// snapshot, and the figures of _start must stay alive for as long as Problems may read them.
std::vector<BoardValidation::Figures> BoardValidation::Snapshot(const LevelView& board, const PlayerView* lifted,
                                                                const ColumnController* liftedFrom)
{
    std::vector<Figures> columns;
    columns.reserve(board.Columns().size());
    for (const ColumnController* column : board.Columns()) {
        columns.emplace_back(column->PlayerViews.begin(), column->PlayerViews.end());
        // With A and B left in the column and another B hovering, the snapshot reads "ABB", as if
        // the figure had never been lifted.
        if (lifted != nullptr && column == liftedFrom) {
            columns.back().push_back(lifted);
        }
    }
    return columns;
}

// Reads the column lists alone, so a hovering figure does not appear in the text.
std::string BoardValidation::Describe(const LevelView& board)
{
    std::string text;
    for (std::size_t c = 0; c < board.Columns().size(); ++c) {
        const ColumnController* column = board.Columns()[c];
        text += (c == 0 ? "" : "|") + Kinds(Figures(column->PlayerViews.begin(), column->PlayerViews.end()));
    }
    return text;
}

// Works on `replayed` in place. With a target of "BAA", a step of two figures and top index 2
// leaves "B" there and puts both A figures on the source column. After a false result `replayed`
// is left partly taken back.
bool BoardValidation::ReplayBack(const std::vector<LevelStep>& steps, std::vector<Figures>& replayed,
                                 std::vector<std::string>& problems)
{
    // The index is unsigned, so it is tested before it is lowered: three steps run as 2, 1, 0, and
    // an empty history runs no pass.
    for (std::size_t s = steps.size(); s-- > 0;) {
        const LevelStep& step = steps[s];
        const int columnCount = static_cast<int>(replayed.size());
        const std::string name = "step " + std::to_string(s);
        if (step.startColumnIndex < 0 || step.startColumnIndex >= columnCount || step.endColumnIndex < 0 ||
            step.endColumnIndex >= columnCount || step.startColumnIndex == step.endColumnIndex) {
            problems.push_back(name + " goes from column " + std::to_string(step.startColumnIndex) + " to column " +
                               std::to_string(step.endColumnIndex) + " on a board of " + std::to_string(columnCount));
            return false;
        }
        Figures& target = replayed[static_cast<std::size_t>(step.endColumnIndex)];
        Figures& source = replayed[static_cast<std::size_t>(step.startColumnIndex)];
        // viewIndex is the index of the target's top figure right after the move, so it has to be
        // 2 when the target holds three at this point of the replay. The size test also keeps
        // back() and pop_back() below from running on an empty column.
        if (step.viewCount < 1 || step.viewCount > 3 || step.viewCount > static_cast<int>(target.size()) ||
            step.viewIndex != static_cast<int>(target.size()) - 1) {
            problems.push_back(name + " (" + std::to_string(step.viewCount) + " figures, top index " +
                               std::to_string(step.viewIndex) + ") does not fit its target column " +
                               std::to_string(step.endColumnIndex) + ", which holds " + Kinds(target));
            return false;
        }
        const int kind = target.back()->ID();
        for (int i = 0; i < step.viewCount; ++i) {
            const PlayerView* view = target.back();
            // A wrong kind is reported but does not stop the replay, since the counts still fit
            // and the earlier steps can be checked as well.
            if (view->ID() != kind) {
                problems.push_back(name + " moved " + std::to_string(step.viewCount) + " figures but target column " +
                                   std::to_string(step.endColumnIndex) + " holds " + Kinds(target) + " on top");
            }
            // Taking figures off the top one by one turns their order round: X, Y, Z on the target
            // become Z, Y, X on the source. The result is compared with _start by pointer, so a
            // move has to turn the group round in the same way.
            target.pop_back();
            source.push_back(view);
        }
    }
    return true;
}

// Runs the checks in turn and keeps going after a broken rule, so one fault can give several
// messages. Only a step that cannot be taken back ends it early, and that check is the last one.
std::vector<std::string> BoardValidation::Problems(const LevelView& board, const PlayerView* lifted,
                                                   const ColumnController* liftedFrom) const
{
    std::vector<std::string> problems;
    const auto& columns = board.Columns();
    // Snapshot then has no column to put the figure on, so a figure known from the start is also
    // reported below as being in no column.
    if (lifted != nullptr && std::find(columns.begin(), columns.end(), liftedFrom) == columns.end()) {
        problems.push_back("a figure hovers but the column it came from is not on the board");
    }
    const std::vector<Figures> now = Snapshot(board, lifted, liftedFrom);

    // Every figure of the start in exactly one column.
    std::map<const PlayerView*, std::size_t> home;
    // Identity is the pointer, not the kind, so two figures of the same kind are not mistaken for
    // each other.
    for (std::size_t c = 0; c < _start.size(); ++c) {
        for (const PlayerView* view : _start[c]) {
            home[view] = c;
        }
    }
    std::map<const PlayerView*, std::size_t> seen;
    std::array<int, KindCount> totals{};
    for (std::size_t c = 0; c < now.size(); ++c) {
        for (const PlayerView* view : now[c]) {
            if (!home.contains(view)) {
                problems.push_back("column " + std::to_string(c) + " holds a figure (" + Letter(view) +
                                   ") that was on no column at the start");
            }
            // emplace keeps the first entry, so `it` names the column where the figure was met
            // first. A figure listed twice in one column is caught too.
            if (auto [it, fresh] = seen.emplace(view, c); !fresh) {
                problems.push_back("a figure (" + std::string(1, Letter(view)) + ") is in column " +
                                   std::to_string(it->second) + " and in column " + std::to_string(c));
            }
            if (KnownKind(view)) {
                ++totals[static_cast<std::size_t>(view->ID())];
            }
        }
    }
    for (const auto& [view, column] : home) {
        if (!seen.contains(view)) {
            problems.push_back("a figure (" + std::string(1, Letter(view)) + ") that started in column " +
                               std::to_string(column) + " is in no column");
        }
    }
    // Catches a figure whose kind changed while its pointer stayed the same, which the checks
    // above let pass. One A turned into B, from four of each, gives two messages: three A and five
    // B.
    for (std::size_t kind = 0; kind < totals.size(); ++kind) {
        if (totals[kind] != _kindTotals[kind]) {
            problems.push_back("kind " + KindName(kind) + " has " + std::to_string(totals[kind]) +
                               " figures on the board, " + std::to_string(_kindTotals[kind]) + " at the start");
        }
    }
    const std::vector<int>& all = board.AllItemID();
    // An empty AllItemID skips this comparison.
    for (std::size_t kind = 0; kind < totals.size() && !all.empty(); ++kind) {
        const auto listed = std::count(all.begin(), all.end(), static_cast<int>(kind));
        if (listed != totals[kind]) {
            problems.push_back("kind " + KindName(kind) + " has " + std::to_string(totals[kind]) +
                               " figures on the board but AllItemID lists " + std::to_string(listed));
        }
    }

    // No column over its segments or over four.
    for (std::size_t c = 0; c < now.size(); ++c) {
        const int count = static_cast<int>(now[c].size());
        // columns[c] and now[c] belong together because Snapshot makes one list per column in the
        // same order. A hovering figure counts too, so its place stays taken.
        const int capacity = std::min(static_cast<int>(columns[c]->pillars.size()), ColumnController::_playersCountMax);
        if (count > capacity) {
            problems.push_back("column " + std::to_string(c) + " holds " + std::to_string(count) + " figures (" +
                               Kinds(now[c]) + ") over its capacity " + std::to_string(capacity));
        }
    }

    // The scene shows the board: the same figures, hidden flags and segments, and a step for every step.
    const solver::Board& model = board.Board();
    // An empty solver board skips the comparison of figures, segments and steps; the replay below
    // still runs.
    if (!model.columns.empty()) {
        if (model.columns.size() != now.size()) {
            problems.push_back("the board holds " + std::to_string(model.columns.size()) +
                               " columns, the scene shows " + std::to_string(now.size()));
        }
        for (std::size_t c = 0; c < now.size() && c < model.columns.size(); ++c) {
            const solver::Column& held = model.columns[c];
            // Equal text means equal kinds and hidden flags in the same order. The board keeps a
            // lifted figure on its column, and `now` has it there as well, so a lift in progress
            // causes no difference.
            if (Kinds(now[c]) != Kinds(held)) {
                problems.push_back("column " + std::to_string(c) + " shows " + Kinds(now[c]) + ", the board holds " +
                                   Kinds(held));
            }
            const int segments = std::min(static_cast<int>(columns[c]->pillars.size()), solver::Column::MaxFigures);
            if (segments != held.capacity) {
                problems.push_back("column " + std::to_string(c) + " shows " + std::to_string(segments) +
                                   " segments, the board holds " + std::to_string(held.capacity));
            }
        }
        const std::vector<solver::Board::Step>& held = board.BoardSteps();
        const std::vector<LevelStep>& steps = board.CurrentSteps();
        if (held.size() != steps.size()) {
            problems.push_back("the board's history holds " + std::to_string(held.size()) + " steps, the level's " +
                               std::to_string(steps.size()));
        }
        // A move of three figures from column 0 to column 2 reads "0>2 (3)" on both sides.
        auto text = [](int from, int to, int carried) {
            return std::to_string(from) + ">" + std::to_string(to) + " (" + std::to_string(carried) + ")";
        };
        for (std::size_t s = 0; s < held.size() && s < steps.size(); ++s) {
            const std::string mine = text(held[s].move.from, held[s].move.to, held[s].carried);
            const std::string level = text(steps[s].startColumnIndex, steps[s].endColumnIndex, steps[s].viewCount);
            if (mine != level) {
                problems.push_back("step " + std::to_string(s) + " of the board moves " + mine + ", the level's " +
                                   level);
            }
        }
    }

    // Replaying the history backwards gives the start.
    std::vector<Figures> replayed = now;
    // A replay that stopped halfway is not the start, so comparing it would only add misleading
    // messages.
    if (!ReplayBack(board.CurrentSteps(), replayed, problems)) {
        return problems;
    }
    for (std::size_t c = 0; c < replayed.size() && c < _start.size(); ++c) {
        // Compares pointers, so two figures of one kind that changed places are reported although
        // both texts read the same.
        if (replayed[c] != _start[c]) {
            problems.push_back("replaying the history leaves column " + std::to_string(c) + " with " +
                               Kinds(replayed[c]) + ", it started with " + Kinds(_start[c]));
        }
    }
    return problems;
}

// With a handler set this returns to the caller, which then carries on; without one it does not
// return.
void BoardValidation::Fail(std::string_view message)
{
    if (FailHandler handler = Handler()) {
        handler(message);
        return;
    }
    const std::string line = "Board check failed: " + std::string(message);
    engine::EngineLog::Error(line);
    // A test may be capturing the log: the reason also goes straight to standard error before the abort.
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

void BoardValidation::SetFailHandler(FailHandler handler)
{
    Handler() = handler;
}

} // namespace Game::Level
