// Moves figures: lifts the top of a run, puts it back, and carries the run to another column one figure per frame.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"
#include "game/level/LevelStep.hpp"
#include "game/level/MovePosition.hpp"
#include "game/level/PlayerModel.hpp"

#include <engine/core/Object.hpp>
#include <engine/task/Task.hpp>

#include <board/Board.hpp>

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Game::Config {
struct PlayerConfig;
}
namespace Injection {
class Context;
}

namespace Game::Level {

class ColumnController;
class PlayerView;

class PlayerController final : public engine::Object,
                               public engine::Disposable,
                               public std::enable_shared_from_this<PlayerController> {
public:
    // Most figures one move carries: one path buffer each.
    static constexpr int MaxMoveCount = solver::Board::MaxCarry;
    // How far a moving figure's arc rises above the hover height, halfway between the two columns.
    static constexpr float ArcRise = 1.25f;

    PlayerController(const Config::PlayerConfig& config, PlayerView* view,
                     const std::shared_ptr<Domain::GameModel>& gameModel, Injection::Context* context);

    // Raised when the last figure of a whole run has landed, after ON_CHECK_IS_Col_COMPLETE.
    Core::ListenerEvent<Core::OneListener<>> ON_CHECK_IS_LVL_COMPLETE()
    {
        return Core::ListenerEvent<Core::OneListener<>>(_onCheckIsLvlComplete);
    }
    // Carries the target column's Index.
    Core::ListenerEvent<Core::OneListener<int>> ON_CHECK_IS_Col_COMPLETE()
    {
        return Core::ListenerEvent<Core::OneListener<int>>(_onCheckIsColComplete);
    }

    PlayerModel Model;
    // The lifted figure, or nullptr.
    PlayerView* View = nullptr;
    // The run, top first: the source column's own run list, valid until its next GetTopSameItems.
    const std::vector<PlayerView*>& Views() const { return *_views; }
    const std::vector<MovePosition>& movePositions() const { return _movePositions; }
    int realyMoveCount = 0;

    void SetCanMovePlayerViews(const std::vector<PlayerView*>& views, const ColumnController& column);
    void SetCanMovePlayerViewsMovePosition1(const glm::vec3& pos);
    void SetCanMovePlayerViewsMovePosition2(const glm::vec3& pos);
    void SetCanMovePlayerViewsMovePosition3(const ColumnController& column);

    // Lifts (moveUp) or puts back the top figure of the run; returns at once, the tween runs on.
    void MovePlayerViewVertical(bool removePlayer, bool moveUp);
    // Takes the column's top run as the one to move and lifts its top figure out of the column; false (nothing
    // lifted) for an empty column or a hidden figure on top, which has no run.
    bool LiftTopRun(ColumnController& column);
    // Puts the lifted figure back on top of `column`, the one it came from. Nothing while a move is sending its
    // figures off: they already stand in the target's list. False when nothing was put back.
    bool PutBack(ColumnController* column);
    // Completes when every carried figure has set off; at most MaxMoveCount of the run are carried.
    engine::Task<void> MovePlayerView(ColumnController* column, ColumnController* preColum, int columnIndex);
    LevelStep RecerdLevelStep(const ColumnController& column, const ColumnController& _prevColumn) const;

    // True from the start of MovePlayerView until its last figure has set off.
    bool IsDispatching() const { return _dispatching; }

    void Dispose() override;

private:
    void RaiseLanded(int columnIndex);

    Core::OneListener<> _onCheckIsLvlComplete;
    Core::OneListener<int> _onCheckIsColComplete;
    [[maybe_unused]] Injection::Context* _context = nullptr;
    static inline const std::vector<PlayerView*> s_noViews;
    const std::vector<PlayerView*>* _views = &s_noViews;
    std::vector<MovePosition> _movePositions;
    // Path buffers, refilled for every tween: buffer 0 (4 points used) serves the lift and the put-back too.
    std::array<std::array<glm::vec3, 5>, MaxMoveCount> vector3s{};
    bool _dispatching = false;
};

} // namespace Game::Level
