/*
 * Keeps the puzzle in two forms that must agree: the scene, as columns holding figure nodes, and a
 * solver board with its own move history. ProcessColumns lays out the scene and copies it into the
 * board. From then on a recorded move goes both to a LevelStep stack, which knows the flight path,
 * and to the board's history, and DoStepBack takes one entry off both. To bring back a kept board,
 * ArrangeAs runs first, then ProcessColumns, then ResumeHistory, because each builds on what the
 * one before left.
 */
#include "game/level/LevelView.hpp"

#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelBoardStore.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/logger/Log.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/audio/AudioManager.hpp"

#include <engine/core/Node.hpp>
#include <engine/render/Camera.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/tween/TweenManager.hpp>

#include <algorithm>
#include <span>

namespace Game::Level {

namespace {

constexpr double StepBackInterval = 0.2;

double GameTime()
{
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    return loop != nullptr ? loop->Time() : 0.0;
}

glm::vec3 ScreenPointOf(const ColumnController& column)
{
    engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint(column.GetNode().Position()) : glm::vec3(0.0f);
}

} // namespace

LevelView::LevelView()
{
    levelSteps.reserve(64);
    specialLevelSteps.reserve(64);
}

void LevelView::ProcessColumns(const std::vector<Config::PrefabInfo>* models)
{
    if (models == nullptr) {
        Log::Error("Prefabs is Null");
        return;
    }
    _allItemID.clear();
    for (ColumnController* column : _columns) {
        column->InitPlayerViews(*models);
        for (const PlayerView* view : column->PlayerViews) {
            _allItemID.push_back(view->ID());
        }
    }
    // A column's Index is its position in _columns. Step records, ColumnAt and the board's moves
    // all address columns by this number, so the order must not change afterwards.
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        _columns[i]->Index = static_cast<int>(i);
    }
    // A board arranged as it was kept: its spare column gets back the segments it had before anything checks it.
    for (std::size_t c = 0; c < _columns.size() && c < _arrangedCapacities.size(); ++c) {
        ColumnController* column = _columns[c];
        // With a saved capacity of 2, segments are added until the column shows 2. The loop also
        // ends when AddPillar reports the maximum or adds no pillar, so a column that cannot grow
        // does not keep it running for ever.
        while (column->columnState == EColumnState::Spare && column->ShownColumn().capacity < _arrangedCapacities[c]) {
            const std::size_t before = column->pillars.size();
            if (column->AddPillar() >= solver::Column::MaxFigures || column->pillars.size() == before) {
                break;
            }
        }
    }
    // Good for one layout only: a later one without a new ArrangeAs must not grow the spare column
    // again.
    _arrangedCapacities.clear();
    TakeBoard();
    // The camera frames this board before anything is placed from its screen points.
    EventCenter::BroadCast(GameEvent::LevelEvent_BoardLaidOut, this);
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        if (_columns[i]->columnState == EColumnState::Spare && playHud != nullptr) {
            playHud->SetBtnPosition(ScreenPointOf(*_columns[i]));
        }
    }
    _validation.TakeStart(*this);
    CheckBoard("laid out");
}

// Copies what each column shows into _board and hands each column a pointer to that same member,
// so the board has to be changed in place and the pointer is valid only as long as this LevelView.
// Both board histories start empty, and the current game mode becomes the one whose history the
// board holds.
void LevelView::TakeBoard()
{
    _board.columns.clear();
    _board.history.clear();
    _board.columns.reserve(_columns.size());
    for (ColumnController* column : _columns) {
        _board.columns.push_back(column->ShownColumn());
        column->AttachBoard(&_board);
    }
    _board.history.reserve(64);
    _otherBoardSteps.clear();
    _otherBoardSteps.reserve(64);
    _boardMode = GameDataManager::Instance().GameModelType();
}

// The board has room for one history, so a mode change swaps it with the one set aside: 3 steps on
// the board and 0 aside become 0 and 3. This has to run before a step is recorded or undone, or
// the wrong mode's history would change.
void LevelView::FollowGameMode()
{
    const GameModelType mode = GameDataManager::Instance().GameModelType();
    if (mode != _boardMode) {
        _board.history.swap(_otherBoardSteps);
        _boardMode = mode;
    }
}

// A const reader cannot swap the histories, so it picks one: when the mode has changed and
// FollowGameMode has not run since, the current mode's steps are still in _otherBoardSteps.
const std::vector<solver::Board::Step>& LevelView::BoardSteps() const
{
    return GameDataManager::Instance().GameModelType() == _boardMode ? _board.history : _otherBoardSteps;
}

std::vector<std::string> LevelView::Validate(const PlayerView* lifted, const ColumnController* liftedFrom) const
{
    return _validation.Problems(*this, lifted, liftedFrom);
}

void LevelView::CheckBoard(std::string_view where, const PlayerView* lifted, const ColumnController* liftedFrom) const
{
    if constexpr (!BoardChecks) {
        return;
    }
    const std::vector<std::string> problems = Validate(lifted, liftedFrom);
    if (problems.empty()) {
        return;
    }
    std::string message = std::string(where) + " on " + BoardValidation::Describe(*this) + ":";
    for (const std::string& problem : problems) {
        message += " " + problem + ";";
    }
    BoardValidation::Fail(message);
}

void LevelView::UpdatePlayerViews(const std::vector<Config::PrefabInfo>& models)
{
    for (ColumnController* column : _columns) {
        column->SetPlayerViewsDisplay(models);
    }
}

bool LevelView::HasSpareColumn() const
{
    return std::any_of(_columns.begin(), _columns.end(),
                       [](const ColumnController* column) { return column->columnState == EColumnState::Spare; });
}

glm::vec3 LevelView::GetAddPillarBtnScreenPoint() const
{
    for (const ColumnController* column : _columns) {
        if (column->columnState == EColumnState::Spare) {
            return ScreenPointOf(*column);
        }
    }
    return glm::vec3(0.0f);
}

void LevelView::ShowColumnMoveState(int index, int playerID)
{
    for (ColumnController* column : _columns) {
        if (column->Index != index) {
            column->ShowIsCanMove(playerID);
        }
    }
}

void LevelView::HideColumnMoveState()
{
    for (ColumnController* column : _columns) {
        column->HideMoveState();
    }
}

int LevelView::AddColumnPillar()
{
    if (_columns.empty() || _columns.back()->columnState != EColumnState::Spare) {
        return 0;
    }
    const int segments = _columns.back()->AddPillar();
    SaveBoard();
    return segments;
}

std::vector<LevelStep>& LevelView::MutableSteps()
{
    return GameDataManager::Instance().GameModelType() == GameModelType::Level ? levelSteps : specialLevelSteps;
}

const std::vector<LevelStep>& LevelView::CurrentSteps() const
{
    return GameDataManager::Instance().GameModelType() == GameModelType::Level ? levelSteps : specialLevelSteps;
}

// Writes the move to both histories. FollowGameMode has to run before Record, so that the board
// holds the history of the same mode whose stack MutableSteps has just chosen. The board needs
// only the two column indices and the number carried.
void LevelView::PushLevelStep(const LevelStep& levelStep)
{
    MutableSteps().push_back(levelStep);
    FollowGameMode();
    _board.Record({{levelStep.startColumnIndex, levelStep.endColumnIndex}, levelStep.viewCount});
}

bool LevelView::HasLastStep() const
{
    return !CurrentSteps().empty();
}

LevelStep LevelView::PopLevelStep()
{
    std::vector<LevelStep>& steps = MutableSteps();
    if (steps.empty()) {
        return {};
    }
    // Copied before pop_back, which would leave a reference dangling. The default record returned
    // for an empty stack has a viewCount of 0, for which ReplayStep moves nothing.
    LevelStep step = steps.back();
    steps.pop_back();
    return step;
}

bool LevelView::IsReplaying() const
{
    return _replaying;
}

bool LevelView::DoStepBack()
{
    if (!HasLastStep()) {
        return false;
    }
    const double now = GameTime();
    // With the last accepted step back at 10.0 s, a call at 10.1 s is refused and one at 10.3 s
    // passes. The time is stored only when a step back happens, so refused calls do not prolong
    // the wait.
    if (now - clickInvertalTime < StepBackInterval) {
        return false;
    }
    // Mid-move the lists are half updated and the lifted figure already counts in its target: wait it out.
    if (_replaying || (gamePlayState != nullptr && gamePlayState->IsMoveDispatching())) {
        return false;
    }
    // Comes before the replay, because LiftTopRun takes the lifted figure off its column's list
    // and ReplayStep finds figures by their index in that list.
    if (gamePlayState != nullptr) {
        gamePlayState->ResetPlayerView();
    }
    // The board steps back at once; the scene's figures follow one a frame.
    FollowGameMode();
    _board.StepBack();
    ReplayStep(PopLevelStep());
    clickInvertalTime = now;
    SaveBoard();
    return true;
}

ColumnController* LevelView::ColumnAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_columns.size())) {
        return nullptr;
    }
    return _columns[static_cast<std::size_t>(index)];
}

// The record is taken by value because the coroutine outlives the caller's temporary. Figures
// return top first. For 3 figures and a viewIndex of 3, the passes take list indices 3, 2 and 1
// with a rise of 2, 1 and 0 model heights: the first flies from the target's highest slot to two
// heights below viewStartPos, the last from viewEndPos to viewStartPos itself.
engine::Task<void> LevelView::ReplayStep(LevelStep step)
{
    // The level may be destroyed while the coroutine waits for a frame, so after each wait the
    // object is fetched again through this handle instead of using `this`.
    const engine::Handle<LevelView> self(this);
    const int n = std::min(step.viewCount, static_cast<int>(vector3s.size()));
    if (step.isCompleteColumn) {
        if (ColumnController* target = ColumnAt(step.endColumnIndex)) {
            target->ResetPillerCap();
        }
    }
    // Covers the changes to the column lists, not the flights, and blocks a further DoStepBack
    // while those lists are partly updated.
    _replaying = n > 0;
    const float modelHeight = PlayerView::ModelHeight();
    for (int i = 0; i < n; ++i) {
        LevelView* view = self.Get();
        if (view == nullptr) {
            co_return;
        }
        ColumnController* target = view->ColumnAt(step.endColumnIndex);
        ColumnController* source = view->ColumnAt(step.startColumnIndex);
        const glm::vec3 rise(0.0f, modelHeight * static_cast<float>(n - 1 - i), 0.0f);
        std::array<glm::vec3, 5>& buffer = view->vector3s[static_cast<std::size_t>(i)];
        buffer = {step.viewEndPos + rise, step.mid3Pos, step.mid2Pos, step.mid1Pos, step.viewStartPos - rise};
        const int at = step.viewIndex - i;
        if (target != nullptr && source != nullptr && at >= 0 && at < target->GetPlayerViewCount()) {
            PlayerView* figure = target->PlayerViews[static_cast<std::size_t>(at)];
            target->PlayerViews.erase(target->PlayerViews.begin() + at);
            source->PlayerViews.push_back(figure);
            if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
                tweens
                    ->Path(figure->GetNode().GetHandle(), std::span<const glm::vec3>(buffer), 0.5f + 0.1f * i,
                           engine::PathType::CatmullRom, 1)
                    .OnComplete([] {
                        if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
                            audio->PlayAudio("item_down_1", false, true);
                        }
                    });
            }
        }
        co_await engine::NextFrame();
    }
    if (LevelView* view = self.Get()) {
        view->_replaying = false;
        view->CheckBoard("step back");
    }
}

void LevelView::SaveBoard() const
{
    // The mode is tested twice because _boardMode names the mode of the history now on the board,
    // which can lag behind the game mode until FollowGameMode runs.
    if (_keptLevel <= 0 || _boardMode != GameModelType::Level ||
        GameDataManager::Instance().GameModelType() != GameModelType::Level) {
        return;
    }
    // A solved board is not kept: the level completes on the landing, and a run that ends before its reward is
    // saved opens the level at its beginning rather than on a board with nothing left to play.
    if (_board.IsSolved()) {
        LevelBoardStore::Forget();
    } else {
        LevelBoardStore::Save(*this);
    }
}

solver::Board LevelView::StartBoard() const
{
    solver::Board start;
    for (const ColumnController* column : _columns) {
        solver::Column shown = column->ShownColumn();
        shown.capacity = shown.spare ? 0 : solver::Column::MaxFigures;
        start.columns.push_back(std::move(shown));
    }
    return start;
}

bool LevelView::ArrangeAs(const solver::Board& saved)
{
    // Equal totals for each kind mean that the pools filled below hold as many views as the saved
    // board asks for, which is why pool.back() needs no test for an empty pool.
    if (saved.columns.size() != _columns.size() || saved.KindTotals() != StartBoard().KindTotals()) {
        return false;
    }
    // The existing views sorted by kind, to be dealt out again; no figure is created or destroyed.
    // The loop that fills this only reads the columns, so a false from it leaves them as they
    // were.
    std::array<std::vector<PlayerView*>, solver::KindCount> byKind;
    for (std::size_t c = 0; c < _columns.size(); ++c) {
        const solver::Column& kept = saved.columns[c];
        const bool spare = _columns[c]->columnState == EColumnState::Spare;
        if (kept.spare != spare || (!spare && kept.capacity != solver::Column::MaxFigures)) {
            return false;
        }
        for (PlayerView* view : _columns[c]->PlayerViews) {
            if (view->ID() < 0 || view->ID() >= solver::KindCount) {
                return false;
            }
            byKind[static_cast<std::size_t>(view->ID())].push_back(view);
        }
    }
    // Taken from the back, so a figure that stays where it was keeps its place in most boards.
    for (std::size_t c = _columns.size(); c-- > 0;) {
        ColumnController* column = _columns[c];
        column->PlayerViews.clear();
        for (const solver::Figure& figure : saved.columns[c].figures) {
            std::vector<PlayerView*>& pool = byKind[figure.kind];
            PlayerView* view = pool.back();
            pool.pop_back();
            view->_playerEnum = figure.hidden ? PlayerEnum::Question : PlayerEnum::Normal;
            view->GetNode().SetParent(&column->GetNode(), false);
            column->PlayerViews.push_back(view);
        }
    }
    // The spare column is laid out as tall as it was, so the figures it holds fit it (ProcessColumns grows it).
    _arrangedCapacities.assign(_columns.size(), 0);
    for (std::size_t c = 0; c < _columns.size(); ++c) {
        _arrangedCapacities[c] = saved.columns[c].capacity;
    }
    return true;
}

bool LevelView::ResumeHistory(const solver::Board& saved)
{
    // Each step's figures and flight, from the board as it stood right after the step: the latest first.
    solver::Board before = saved;
    std::vector<LevelStep> steps(saved.history.size());
    for (std::size_t s = saved.history.size(); s-- > 0;) {
        const solver::Board::Step step = saved.history[s];
        LevelStep& record = steps[s];
        record.viewCount = step.carried;
        record.startColumnIndex = step.move.from;
        record.endColumnIndex = step.move.to;
        const solver::Column& target = before.columns[static_cast<std::size_t>(step.move.to)];
        // Read before StepBack, while the target still holds the moved figures. A move of 2
        // figures from a column of 3 onto a column of 1 leaves 3 there, so viewIndex is 2. After
        // StepBack the counts are 3 and 1 again, and the flight runs from source slot 2 to target
        // slot 1, the slots PlayerController computes for a live move.
        record.viewIndex = target.Count() - 1;
        record.isCompleteColumn =
            target.Count() == solver::Column::MaxFigures &&
            std::all_of(target.figures.begin(), target.figures.end(),
                        [&target](const solver::Figure& f) { return f.kind == target.figures.front().kind; });
        if (!before.StepBack()) {
            return false;
        }
        const ColumnController* source = _columns[static_cast<std::size_t>(step.move.from)];
        const ColumnController* into = _columns[static_cast<std::size_t>(step.move.to)];
        const int sourceCount = before.columns[static_cast<std::size_t>(step.move.from)].Count();
        const int targetCount = before.columns[static_cast<std::size_t>(step.move.to)].Count();
        record.viewStartPos = source->GetPlayerAllVacantPositionByIndex(sourceCount - 1);
        record.mid1Pos = source->GetPlayerAboveColumnPosition();
        record.mid3Pos = into->GetPlayerAboveColumnPosition();
        record.mid2Pos = (record.mid1Pos + record.mid3Pos) / 2.0f + glm::vec3(0.0f, PlayerController::ArcRise, 0.0f);
        record.viewEndPos = into->GetPlayerAllVacantPositionByIndex(targetCount);
    }
    // The laid-out board must match the saved one figure for figure before the history is taken,
    // or later step backs would act on columns it does not describe. The steps are still in a
    // local vector here, so a false leaves both histories untouched.
    for (std::size_t c = 0; c < _columns.size(); ++c) {
        const solver::Column& kept = saved.columns[c];
        const solver::Column& laid = _board.columns[c];
        if (kept.figures != laid.figures || kept.capacity != laid.capacity) {
            return false;
        }
    }
    levelSteps = std::move(steps);
    levelSteps.reserve(64);
    _board.history = saved.history;
    _board.history.reserve(64);
    // Finished columns are marked here because no landing will do it for a resumed board. The
    // separate empty test keeps an empty column out, whatever the kind test answers for it.
    for (std::size_t c = 0; c < _columns.size(); ++c) {
        if (_columns[c]->ChechIfSameIdItemsAreInColumn(ColumnController::_playersCountMax) &&
            !_columns[c]->PlayerViews.empty()) {
            _columns[c]->ColumnIsComplete();
        }
    }
    RestartValidation();
    CheckBoard("resumed");
    return true;
}

void LevelView::OnDestroy()
{
    levelSteps.clear();
    specialLevelSteps.clear();
    _board.history.clear();
    _otherBoardSteps.clear();
}

} // namespace Game::Level
