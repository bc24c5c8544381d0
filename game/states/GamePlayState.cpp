/*
 * Runs a level while it is played. Initialize subscribes to touches, the player controller's
 * checks, skin changes and the timer, and Dispose removes the same subscriptions, so the two must
 * be changed together. A touch is traced to a column and handled by TapColumn, a coroutine that
 * lifts, puts back or moves figures; the controller's events then lead to the column and level
 * completion checks. Timer ticks drive the solver and a developer toggle for the play panel. Since
 * a move is awaited, the code after it must first confirm that the same entry and board still
 * exist.
 */
#include "game/states/GamePlayState.hpp"

#include "game/GameConstants.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/domain/GameModel.hpp"
#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/EColumnState.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/logger/Log.hpp"
#include "game/managers/Announcer.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/Vibrator.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/states/GameLevelCompleteState.hpp"
#include "game/states/GameStateManager.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/IPlayHud.hpp"
#include "game/level/TouchManager.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/base/Random.hpp>
#include <engine/core/Node.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/Physics.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Material.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Game::States {

namespace {

int SecondsSinceStartup()
{
    return static_cast<int>(engine::Clock::Current().RealtimeSinceStartup());
}

// TapColumn takes this count before and after a reveal; the difference is the number of figures
// uncovered.
int HiddenFigures(const Level::ColumnController& column)
{
    return static_cast<int>(
        std::count_if(column.PlayerViews.begin(), column.PlayerViews.end(), [](const Level::PlayerView* view) {
            return view != nullptr && view->Enum() == Level::PlayerEnum::Question;
        }));
}

} // namespace

void GamePlayState::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&GamePlayState::_context, &GamePlayState::_config, &GamePlayState::_levelView, &GamePlayState::_screen,
              &GamePlayState::_injector, &GamePlayState::_gameStateManager, &GamePlayState::_timer,
              &GamePlayState::_gameManager>();
}

void GamePlayState::Initialize()
{
    // A move suspended since an earlier entry compares its copy of this number. _playing alone
    // would not stop it, as that is true again after re-entry.
    ++_entry;
    _playing = true;
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::Everthing);
    }
    _isDeveloperDevice = GameConstants::IsDeveloperDevice();
    LoadGround();

    playHud = _screen->ShowPlayHud();

    if (Level::TouchManager* touch = _screen->Touch()) {
        touch->SetEnabled(true);
        touch->ON_TOUCH().Add(
            engine::Delegate<void(const engine::PointerEventData&)>::Bind<&GamePlayState::OnTouch>(this));
    }

    const std::shared_ptr<Domain::GameModel>& model = _gameManager->Model;
    // Each entry gets its own controller, so the check events below are bound to a fresh object.
    // The selected skin must be in PlayersMap, as at() offers no fallback for a missing key.
    _gameManager->Player = std::make_shared<Level::PlayerController>(*_config->PlayersMap.at(model->SelectedPlayer),
                                                                     nullptr, model, _context.Get());
    _gameManager->Player->ON_CHECK_IS_LVL_COMPLETE().Add(
        engine::Delegate<void()>::Bind<&GamePlayState::CheckIsLevelComplete>(this));
    _gameManager->Player->ON_CHECK_IS_Col_COMPLETE().Add(
        engine::Delegate<void(int)>::Bind<&GamePlayState::CheckisColumnComplete>(this));

    _gameManager->ON_SELECTED_PLAYER_CHANGED().Add(
        engine::Delegate<void()>::Bind<&GamePlayState::OnSelectedPlayerChanged>(this));
    _timer->TICK().Add(engine::Delegate<void()>::Bind<&GamePlayState::OnTick>(this));

    startTime = engine::Clock::Current().WallClock();
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio("BGM", true, false);
    }
    ReportManager::Instance().ReportLevelProgress(model->Level, model->Cash);
    if (playHud != nullptr) {
        playHud->SetBtnPosition(_levelView->GetAddPillarBtnScreenPoint());
    }
    _levelView->gamePlayState = this;

    GameDataManager& data = GameDataManager::Instance();
    // The enter time is taken once: entering again with the flag still set keeps the earlier time.
    if (!data.AllreadyEnterLevel) {
        data.AllreadyEnterLevel = true;
        data.CurLevelEnterTime = SecondsSinceStartup();
    }
    _screen->StartGuide(_gameManager.Get());
    AnnounceLevel();
    // The budget is raised to at least 1 before the cast to unsigned; a configured -1 would
    // otherwise become 18446744073709551615 states.
    Solving::BoardSolver::Instance().Configure(
        {static_cast<std::uint64_t>(std::max(_config->SolverStateBudget, 1)), _config->SolverSliceMicros});
}

void GamePlayState::AnnounceLevel() const
{
    int shown = 0;
    for (const Level::ColumnController* column : _levelView->Columns()) {
        // The spare column counts once it has a segment to stand on.
        if (column != nullptr && column->GetNode().ActiveInHierarchy() &&
            !(column->columnState == Level::EColumnState::Spare && column->pillars.empty())) {
            ++shown;
        }
    }
    Managers::Announcer::Raise(GameDataManager::Instance().GameModelType() == GameModelType::Level
                                   ? Managers::Announcer::LevelStarted(_gameManager->Model->Level, shown)
                                   : Managers::Announcer::ChallengeStarted(shown));
}

void GamePlayState::LoadGround()
{
    const int selected = _gameManager->Model->SelectedGroundID;
    // A challenge draws its ground and ignores the player's choice. The drawn range is fixed and
    // the selected number is stored data, so either may lie outside the configured list, which the
    // check below catches.
    const int index = GameDataManager::Instance().GameModelType() == GameModelType::SpecialLevel
                          ? engine::Random::Range(1, 4)
                          : selected;
    if (index < 0 || index >= static_cast<int>(_config->Grounds.size())) {
        Log::Error("Ground style " + std::to_string(index) + " is not among the " +
                   std::to_string(_config->Grounds.size()) + " configured");
        return;
    }
    engine::AssetLoader* loader = &engine::AssetLoader::Require();
    const std::string name = _config->Grounds[static_cast<std::size_t>(index)].MaterialName;
    // The scene's ground may be gone when the material arrives.
    engine::Handle<Level::GroundController> ground(_screen->Ground());
    // The callback captures only the handle and a copy of the name, not `this`, so it does not
    // depend on this state when the material arrives. A failed load leaves the ground as it is.
    loader->LoadAsset<nlohmann::json>(name, [ground, name](const engine::AssetOperation<nlohmann::json>& operation) {
        Level::GroundController* target = ground.Get();
        if (!operation.Succeeded || target == nullptr) {
            return;
        }
        if (auto material = engine::Material::FromJson(*operation.Result, name)) {
            target->ChangeMaterial(std::move(material));
        }
    });
}

// Undoes Initialize. Delegates are removed by building an equal one from the same method and
// object, so each Bind here has to match its counterpart there.
void GamePlayState::Dispose()
{
    // A move still in flight sees this when it resumes and ends without touching the board.
    _playing = false;
    Solving::BoardSolver::Instance().Stop();
    _timer->TICK().Remove(engine::Delegate<void()>::Bind<&GamePlayState::OnTick>(this));
    if (Level::TouchManager* touch = _screen->Touch()) {
        touch->SetEnabled(false);
        touch->ON_TOUCH().Remove(
            engine::Delegate<void(const engine::PointerEventData&)>::Bind<&GamePlayState::OnTouch>(this));
    }
    // Unbound before the controller is disposed, so its disposal can no longer call back into this
    // state.
    if (const std::shared_ptr<Level::PlayerController>& player = _gameManager->Player) {
        player->ON_CHECK_IS_LVL_COMPLETE().Remove(
            engine::Delegate<void()>::Bind<&GamePlayState::CheckIsLevelComplete>(this));
        player->ON_CHECK_IS_Col_COMPLETE().Remove(
            engine::Delegate<void(int)>::Bind<&GamePlayState::CheckisColumnComplete>(this));
        player->Dispose();
    }
    _gameManager->ON_SELECTED_PLAYER_CHANGED().Remove(
        engine::Delegate<void()>::Bind<&GamePlayState::OnSelectedPlayerChanged>(this));
    _gameManager->Dispose();
    _screen->HidePlayHud();
}

void GamePlayState::OnSelectedPlayerChanged()

{
    _levelView->playHud = playHud;
    _levelView->UpdatePlayerViews(_config->PlayersMap.at(_gameManager->Model->SelectedPlayer)->PrefabInfos);
}

// Hands the solver a fresh snapshot of the situation on each tick: the board, if there is one,
// whether a verdict is wanted, and whether the board is in motion.
void GamePlayState::TickSolver()
{
    Solving::BoardSolver::Frame frame;
    frame.board = _levelView ? &_levelView->Board() : nullptr;
    // The tutorial's own steps lead the player; no verdict then.
    frame.enabled = !_screen->GuideLeads();
    // The same two conditions under which TapColumn ignores a tap: the column lists are not
    // settled then, so a board read from them would be wrong.
    frame.busy = IsMoveDispatching() || (_levelView && _levelView->IsReplaying());
    Solving::BoardSolver& solver = Solving::BoardSolver::Instance();
    solver.Tick(frame);
    // The search goes on in the frames that follow, whether or not anything moves meanwhile.
    if (engine::FrameLoop* loop = engine::FrameLoop::Current();
        loop != nullptr && solver.Verdict().kind == Solving::BoardVerdict::Kind::Pending) {
        loop->KeepAwake();
    }
}

void GamePlayState::OnTick()
{
    // Runs before the time check, so the solver gets every tick while the panel toggle below is
    // throttled.
    TickSolver();
    const float now = _timer->Time();
    if (now <= _nextCheckTime) {
        return;
    }
    // With a rate of 0.5, a check at 10.0 allows the next one only after 10.5. Fingers held down
    // longer than that toggle the panel again.
    _nextCheckTime = now + _gamePlayHudVisibilityRate;
    engine::Input* input = engine::Input::Current();
    if (input == nullptr || input->TouchCount() != 4 || !_isDeveloperDevice) {
        return;
    }
    // The panel may have been closed by the menu meanwhile: what is open decides, so it never opens twice.
    if (_screen->IsPlayHudOpen()) {
        _isShow = false;
        _screen->HidePlayHud();
        playHud = nullptr;
    } else if (!_screen->IsSinglePanelOpen()) {
        _isShow = true;
        playHud = _screen->ShowPlayHud();
        playHud->SetBtnPosition(_levelView->GetAddPillarBtnScreenPoint());
    }
    // The view holds its own pointer to the panel, so it must also learn of the nullptr after
    // hiding, or it would go on using a closed panel.
    _levelView->playHud = playHud;
}

// Without a manager or a player there is no move, so the answer is false and callers need no null
// checks.
bool GamePlayState::IsMoveDispatching() const
{
    const Level::PlayerController* player = _gameManager ? _gameManager->Player.get() : nullptr;
    return player != nullptr && player->IsDispatching();
}

void GamePlayState::OnTouch(const engine::PointerEventData& tap)
{
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // The finger that was lifted, which need not be the first one down.
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(tap.position, 0.0f)));
    if (!hit || hit->node == nullptr) {
        return;
    }
    if (auto* column = hit->node->GetComponent<Level::ColumnController>()) {
        TapColumn(column);
    }
}

// Decides by what is in hand. With nothing lifted, the tap lifts the column's top run. With a
// figure lifted, a full or unsuitable column and the source column itself lead to a put-back, and
// another column to a move. These paths end in ReportTap with their kind; taps ignored at the top
// and moves whose board has gone report nothing.
engine::Task<void> GamePlayState::TapColumn(Level::ColumnController* column)
{
    // Copied rather than referenced, so the controller stays alive across the await even if the
    // manager drops or replaces it.
    const std::shared_ptr<Level::PlayerController> player = _gameManager->Player;
    if (column == nullptr || player == nullptr) {
        co_return;
    }
    // A move still sending off its figures, or a step back taking them back, leaves the lists half updated.
    if (player->IsDispatching() || _levelView->IsReplaying()) {
        co_return;
    }
    const std::shared_ptr<Domain::GameModel> model = _gameManager->Model;
    // On level 2 only, a lift shows move markers on the columns; the put-back or the move that
    // follows hides them.
    const bool markers = model->Level == 2;
    // Stays Select when nothing could be lifted, so such a tap is reported in the same way as a
    // successful lift.
    int tapKind = Select;
    Level::ColumnController* pre = _gameManager->PreColumn.Get();
    if (player->View != nullptr && pre == nullptr) {
        // The column it came from is gone, and the figure with it.
        player->View = nullptr;
    }
    if (player->View == nullptr) {
        // A hidden figure on top cannot be lifted: it has no run to carry.
        if (player->LiftTopRun(*column)) {
            _gameManager->PreColumn = engine::Handle<Level::ColumnController>(column);
            if (markers) {
                _levelView->ShowColumnMoveState(column->Index, player->View->ID());
            }
            _levelView->CheckBoard("lift", player->View, column);
            Managers::Announcer::Raise(
                Managers::Announcer::Lifted(column->Index, static_cast<int>(player->Views().size())));
        }
    } else {
        // Measured before the put-back, which refills the source column.
        const bool full = column->IsFull();
        // Fullness and fit share one outcome, the put-back, and differ only in the reported kind;
        // fullness wins when both apply.
        if (full || !column->CanMove(*player->View)) {
            player->PutBack(pre);
            tapKind = full ? FullColumn : Refused;
            // The source column counts as full while its figure is lifted: a tap on it puts the figure back.
            if (column == pre) {
                Managers::Announcer::Raise(Managers::Announcer::PutBack(column->Index));
            } else if (pre != nullptr) {
                Managers::Announcer::Raise(Managers::Announcer::Refused(column->Index, pre->Index));
            }
            Managers::Vibrator::Vibrate(*model, Managers::Vibrator::RefusedMoveMs);
            _levelView->CheckBoard("put back");
        } else if (column == pre) {
            player->PutBack(pre);
            tapKind = SameColumn;
            Managers::Announcer::Raise(Managers::Announcer::PutBack(column->Index));
            _levelView->CheckBoard("put back");
        } else {
            // The level may be left, entered again or replaced during the flight. The entry number
            // and the handles can show that afterwards, while the raw pointers cannot.
            const std::uint32_t entry = _entry;
            const engine::Handle<Level::LevelView> board(_levelView.Get());
            const engine::Handle<Level::ColumnController> target(column);
            const engine::Handle<Level::ColumnController> source(pre);
            // The flight's positions are stored in the controller first, since MovePlayerView is
            // given only the columns and an index.
            player->SetCanMovePlayerViewsMovePosition2(column->GetPlayerAboveColumnPosition());
            player->SetCanMovePlayerViewsMovePosition3(*column);
            // Said as the move starts, so that a column it completes is heard after it.
            Managers::Announcer::Raise(Managers::Announcer::Moved(pre->Index, column->Index));
            co_await player->MovePlayerView(column, pre, column->Index);
            // Only after this test may `column` and `pre` be dereferenced again. Leaving here
            // skips the step record, the save and the report, so a finished flight cannot write
            // into another board.
            if (entry != _entry || !_playing || !board.IsValid() || !target.IsValid() || !source.IsValid()) {
                co_return;
            }
            // Recorded before CheckPlayerViewState can reveal figures on the source column, so the
            // step is taken from the board as the move left it.
            board->PushLevelStep(player->RecerdLevelStep(*column, *pre));
            EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1);
            const int hiddenBefore = HiddenFigures(*pre);
            pre->CheckPlayerViewState();
            // If the source column had 2 hidden figures and has 1 now, 1 is announced; without a
            // change nothing is said.
            if (const int revealed = hiddenBefore - HiddenFigures(*pre); revealed > 0) {
                Managers::Announcer::Raise(Managers::Announcer::Revealed(pre->Index, revealed));
            }
            // Saved after the reveal, so the stored board already includes the figures just
            // uncovered.
            board->SaveBoard();
            tapKind = Moved;
            board->CheckBoard("move");
            _screen->GuideMoved(*pre, *column);
        }
        if (markers) {
            _levelView->HideColumnMoveState();
        }
    }
    ReportTap(*column, tapKind);
}

// Numbers the tap and reports it with the time since the previous one. Times are whole seconds cut
// off, so taps at 12.9 and 13.1 are reported 1 second apart.
void GamePlayState::ReportTap(const Level::ColumnController& column, int tapKind) const
{
    GameDataManager& data = GameDataManager::Instance();
    ++data.ClickIndex;
    data.ClickTime = SecondsSinceStartup();
    const Domain::GameModel& model = *_gameManager->Model;
    ReportManager::Instance().ReportPlayerClick(model.Level, data.ClickIndex, column.Index, data.ClickTime,
                                                data.ClickTime - data.LastClickTime, tapKind, model.IsFirstDayUser());
    // Moved on only after the report; done earlier, the reported interval would be 0 for each tap.
    data.LastClickTime = data.ClickTime;
}

// Puts a lifted figure back on the column it came from. It does nothing when no figure is in hand
// or when the figure already stands on a column's list.
void GamePlayState::ResetPlayerView()
{
    const std::shared_ptr<Level::PlayerController>& player = _gameManager->Player;
    if (player == nullptr || player->View == nullptr) {
        return;
    }
    // Dropped already and still flying to its new column: it is on that column's list, and putting it back as
    // well would stand one figure in two columns.
    for (const Level::ColumnController* column : _levelView->Columns()) {
        if (column != nullptr && std::find(column->PlayerViews.begin(), column->PlayerViews.end(), player->View) !=
                                     column->PlayerViews.end()) {
            return;
        }
    }
    if (player->PutBack(_gameManager->PreColumn.Get())) {
        _levelView->CheckBoard("put back");
    }
}

// Total of one kind over the whole level. Both completion checks pass it to the column, so a
// column is judged against the level's figures and not just by its own content being uniform.
int GamePlayState::GetItemsCountByIDInAllItems(int ID) const
{
    const std::vector<int>& kinds = _levelView->AllItemID();
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), ID));
}

void GamePlayState::CheckisColumnComplete(int index)
{
    const std::vector<Level::ColumnController*>& columns = _levelView->Columns();
    if (index < 0 || index >= static_cast<int>(columns.size())) {
        Log::Error("Wrrong Index :" + std::to_string(index) +
                   ",_levelView.Columns.Length:" + std::to_string(columns.size()));
        return;
    }
    Level::ColumnController& column = *columns[static_cast<std::size_t>(index)];
    // The count is tested first, so the first figure is not read on an empty column.
    if (column.GetPlayerViewCount() == 0 ||
        !column.ChechIfSameIdItemsAreInColumn(GetItemsCountByIDInAllItems(column.PlayerViews[0]->ID()))) {
        return;
    }
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio("Bottle_Complete", false, true);
    }
    Managers::Vibrator::Vibrate(*_gameManager->Model, Managers::Vibrator::ColumnCompleteMs);
    engine::ParticleEffect* particles = column.Particles();
    // With a duration scale of 0 the burst is left out, while the sound, the vibration and the
    // announcement remain.
    if (particles != nullptr && Domain::AccessibilitySettings::DurationScale() > 0.0f) {
        particles->Play();
    }
    column.ColumnIsComplete();
    Managers::Announcer::Raise(Managers::Announcer::ColumnCompleted(index));
}

void GamePlayState::CheckIsLevelComplete()
{
    const std::vector<Level::ColumnController*>& columns = _levelView->Columns();
    // Without columns the loop below would find nothing to object to, and the level would count as
    // solved.
    if (columns.empty()) {
        return;
    }
    for (const Level::ColumnController* column : columns) {
        // Empty columns do not stand in the way: a board with all of kind 1 in one column, all of
        // kind 2 in another and a third one empty is complete. The first filled column that fails
        // the test ends the check.
        if (column->GetPlayerViewCount() == 0) {
            continue;
        }
        if (!column->ChechIfSameIdItemsAreInColumn(GetItemsCountByIDInAllItems(column->PlayerViews[0]->ID()))) {
            return;
        }
    }
    // A finished challenge is only broadcast; the switch to the completion state and the finish
    // time belong to normal levels.
    if (GameDataManager::Instance().GameModelType() != GameModelType::Level) {
        EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
        return;
    }
    _gameStateManager->SwitchToState<GameLevelCompleteState>();
    // startTime is set in Initialize, so the duration covers this entry only. It is read after the
    // switch, which means this object has to outlive SwitchToState.
    const auto elapsed = engine::Clock::Current().WallClock() - startTime;
    const Domain::GameModel& model = *_gameManager->Model;
    ReportManager::Instance().ReportLevelFinishTime(
        model.Level, model.Cash,
        static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

} // namespace Game::States
