/*
 * Carries a run of same-kind figures from one column to another. LiftTopRun raises the top figure
 * and fills in the start slots and first hover point; then either PutBack lowers it again, or the
 * second and third position setters complete the path and MovePlayerView sends the figures off.
 * All of these share _movePositions, one record per figure with the top one first, and the
 * vector3s path buffers. RecerdLevelStep then turns the first record into the entry that a step
 * back replays.
 */
#include "game/level/PlayerController.hpp"

#include "game/config/PlayerConfig.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/audio/AudioManager.hpp"

#include <engine/core/Node.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/tween/TweenManager.hpp>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace Game::Level {

namespace {

constexpr float LiftDuration = 0.2f;
constexpr float LiftOvershoot = 0.05f;

void PlaySound(const char* name)
{
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio(name, false, true);
    }
}

engine::TweenManager& Tweens()
{
    return engine::TweenManager::Require();
}

// Called from the constructor's initialiser list, so an absent model throws before Model is built
// from it.
const Domain::GameModel& RequireModel(const std::shared_ptr<Domain::GameModel>& gameModel)
{
    if (gameModel == nullptr) {
        throw std::invalid_argument("PlayerController: absent game model");
    }
    return *gameModel;
}

} // namespace

PlayerController::PlayerController(const Config::PlayerConfig& config, PlayerView* view,
                                   const std::shared_ptr<Domain::GameModel>& gameModel, Injection::Context* context)
    : Model(config, RequireModel(gameModel)), View(view), _context(context)
{
    _movePositions.reserve(ColumnController::_playersCountMax);
}

// Keeps the address of the caller's list, which must stay alive and unchanged until the move is
// over. The run goes from the top down: with 4 figures in the column and a run of 2, the start
// slots are 3 and 2. The top figure must still be in the column's list, or each slot would come
// out one too low.
void PlayerController::SetCanMovePlayerViews(const std::vector<PlayerView*>& views, const ColumnController& column)
{
    _views = &views;
    _movePositions.clear();
    const int count = column.GetPlayerViewCount();
    for (int i = 0; i < static_cast<int>(views.size()); ++i) {
        MovePosition record;
        record.StartPosition = column.GetPlayerAllVacantPositionByIndex(count - 1 - i);
        _movePositions.push_back(record);
    }
}

void PlayerController::SetCanMovePlayerViewsMovePosition1(const glm::vec3& pos)
{
    for (MovePosition& record : _movePositions) {
        record.MidPosition1 = pos;
    }
}

void PlayerController::SetCanMovePlayerViewsMovePosition2(const glm::vec3& pos)
{
    for (MovePosition& record : _movePositions) {
        record.MidPosition3 = pos;
        // Uses MidPosition1, so SetCanMovePlayerViewsMovePosition1 has to be called first.
        record.MidPosition2 = (record.MidPosition1 + pos) / 2.0f + glm::vec3(0.0f, ArcRise, 0.0f);
    }
}

// Has to run before any figure joins the target, because the current count gives the first free
// slot: with 1 figure there, a run of 2 gets slots 1 and 2.
void PlayerController::SetCanMovePlayerViewsMovePosition3(const ColumnController& column)
{
    const int count = column.GetPlayerViewCount();
    for (std::size_t i = 0; i < _movePositions.size(); ++i) {
        _movePositions[i].EndPosition = column.GetPlayerAllVacantPositionByIndex(static_cast<int>(i) + count);
    }
}

// Moves only the top figure of the run, over 4 of the buffer's 5 points. Going up it passes the
// hover point by 0.05 and comes back; going down it sinks 0.05 below its slot and comes back. With
// removePlayer, View is given up even when there is nothing to move.
void PlayerController::MovePlayerViewVertical(bool removePlayer, bool moveUp)
{
    if (Views().empty() || _movePositions.empty()) {
        if (removePlayer) {
            View = nullptr;
        }
        return;
    }
    PlayerView& figure = *Views()[0];
    if (moveUp) {
        figure.PlayerIdleAnim();
        PlaySound("item_up");
    } else {
        figure.PlayerShakeAnim();
    }
    const MovePosition& record = _movePositions[0];
    const glm::vec3 from = moveUp ? record.StartPosition : record.MidPosition1;
    const glm::vec3 to = moveUp ? record.MidPosition1 : record.StartPosition;
    const float dip = moveUp ? LiftOvershoot : -LiftOvershoot;
    std::array<glm::vec3, 5>& buffer = vector3s[0];
    buffer[0] = from;
    buffer[1] = to;
    buffer[2] = to + glm::vec3(0.0f, dip, 0.0f);
    buffer[3] = to;
    engine::Tween tween =
        Tweens().Path(figure.GetNode().GetHandle(), std::span<const glm::vec3>(buffer.data(), 4),
                      LiftDuration * Domain::AccessibilitySettings::DurationScale(), engine::PathType::Linear, 1);
    if (!moveUp) {
        const engine::Handle<PlayerView> landed(&figure);
        tween.OnComplete([landed] {
            PlaySound("item_down_1");
            if (PlayerView* view = landed.Get()) {
                view->PlayerShakeAnim();
            }
        });
    }
    if (removePlayer) {
        View = nullptr;
    }
}

bool PlayerController::LiftTopRun(ColumnController& column)
{
    PlayerView* top = column.GetLastItem();
    const std::vector<PlayerView*>& run = column.GetTopSameItems();
    if (top == nullptr || run.empty()) {
        return false;
    }
    View = top;
    SetCanMovePlayerViews(run, column);
    SetCanMovePlayerViewsMovePosition1(column.GetPlayerAboveColumnPosition());
    MovePlayerViewVertical(false, true);
    // Only the top figure leaves the list now; the rest of the run stays until MovePlayerView
    // takes them one by one. The start slots were worked out from the full count, so this comes
    // last.
    std::erase(column.PlayerViews, top);
    return true;
}

bool PlayerController::PutBack(ColumnController* column)
{
    if (View == nullptr || column == nullptr || _dispatching) {
        return false;
    }
    // Listed again at once, before the drop is animated. MovePlayerViewVertical then clears View,
    // so a second call returns false.
    column->PlayerViews.push_back(View);
    MovePlayerViewVertical(true, false);
    return true;
}

engine::Task<void> PlayerController::MovePlayerView(ColumnController* column, ColumnController* preColum,
                                                    int columnIndex)
{
    if (column == nullptr || preColum == nullptr) {
        throw std::invalid_argument("PlayerController.MovePlayerView: absent column");
    }
    // The play state may replace this controller, or the level may go, while the figures set off.
    const std::shared_ptr<PlayerController> self = shared_from_this();
    const engine::Handle<ColumnController> target(column);
    const engine::Handle<ColumnController> source(preColum);
    _dispatching = true;
    const std::vector<PlayerView*>& views = Views();
    const int runCount = static_cast<int>(views.size());
    realyMoveCount = runCount;
    // The board carries the move at once; the scene follows, one figure a frame.
    solver::Board* board = column->BoardOf();
    // When both columns share one board, the board decides how many figures go and takes the move
    // before the first wait. Otherwise the target's free room decides, capped at MaxMoveCount.
    const int carried = board != nullptr && board == preColum->BoardOf()
                            ? board->Take({preColum->Index, column->Index})
                            : std::min(column->HasEmptyPos(), MaxMoveCount);
    int moved = 0;
    // A scale of 0 (reduced motion) sets every figure down in this frame's tween phase, all in one frame.
    const float scale = Domain::AccessibilitySettings::DurationScale();
    for (int i = 0; i < runCount && i < carried; ++i) {
        ++moved;
        const bool last = i == runCount - 1;
        const MovePosition& record = _movePositions[static_cast<std::size_t>(i)];
        std::array<glm::vec3, 5>& buffer = vector3s[static_cast<std::size_t>(i)];
        PlayerView* view = views[static_cast<std::size_t>(i)];
        std::size_t pointCount = 0;
        float duration = 0.5f;
        // The first figure already hovers at MidPosition1 and left its list in LiftTopRun, so its
        // path has 4 points and the fifth entry is filler. The others start from their slots and
        // are still listed in the source. Before scaling, three figures fly for 0.5, 0.6 and 0.7
        // s.
        if (i == 0) {
            buffer = {record.MidPosition1, record.MidPosition2, record.MidPosition3, record.EndPosition,
                      glm::vec3(0.0f)};
            pointCount = 4;
        } else {
            std::erase(preColum->PlayerViews, view);
            buffer = {record.StartPosition, record.MidPosition1, record.MidPosition2, record.MidPosition3,
                      record.EndPosition};
            pointCount = 5;
            duration += 0.1f * static_cast<float>(i);
        }
        view->PlayerShakeAnim();
        engine::Tween tween =
            Tweens().Path(view->GetNode().GetHandle(), std::span<const glm::vec3>(buffer.data(), pointCount),
                          duration * scale, engine::PathType::CatmullRom, 1);
        const engine::Handle<PlayerView> landed(view);
        if (last) {
            // Held weakly, so that a flight still under way does not keep the controller alive.
            const std::weak_ptr<PlayerController> controller = self;
            tween.OnComplete([landed, controller, columnIndex] {
                if (PlayerView* figure = landed.Get()) {
                    figure->MoveCompleteHanele();
                }
                if (const std::shared_ptr<PlayerController> alive = controller.lock()) {
                    alive->RaiseLanded(columnIndex);
                }
            });
        } else {
            tween.OnComplete([landed] {
                if (PlayerView* figure = landed.Get()) {
                    figure->MoveCompleteHanele();
                }
            });
        }
        // The figure counts in the target from the start of its flight, not from its landing.
        column->PlayerViews.push_back(view);
        if (scale == 0.0f) {
            continue;
        }
        co_await engine::NextFrame();
        // Either column may be destroyed during the wait, so the loop ends before it touches their
        // lists again.
        if (!target.IsValid() || !source.IsValid()) {
            break;
        }
    }
    View = nullptr;
    realyMoveCount = moved;
    _dispatching = false;
}

void PlayerController::RaiseLanded(int columnIndex)
{
    // Listeners for the column run before those for the level.
    _onCheckIsColComplete.Invoke(columnIndex);
    _onCheckIsLvlComplete.Invoke();
}

// Meant for the state after the move: realyMoveCount is the run's length until MovePlayerView
// leaves its loop and the number carried from then on, and viewIndex needs the figures already in
// the target's list. One record is enough, because ReplayStep derives the other figures' slots
// from it by model height.
LevelStep PlayerController::RecerdLevelStep(const ColumnController& column, const ColumnController& _prevColumn) const
{
    LevelStep step;
    if (Views().empty() || _movePositions.empty()) {
        return step;
    }
    const MovePosition& record = _movePositions[0];
    step.viewCount = realyMoveCount;
    step.viewIndex = column.GetPlayerViewCount() - 1;
    step.startColumnIndex = _prevColumn.Index;
    step.endColumnIndex = column.Index;
    step.viewStartPos = record.StartPosition;
    step.viewEndPos = record.EndPosition;
    step.mid1Pos = record.MidPosition1;
    step.mid2Pos = record.MidPosition2;
    step.mid3Pos = record.MidPosition3;
    step.isCompleteColumn = column.ChechIfSameIdItemsAreInColumn(ColumnController::_playersCountMax);
    return step;
}

void PlayerController::Dispose()
{
}

} // namespace Game::Level
