// The state in which a level is played: every tap becomes a select, a put-back, a refusal or a move.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/level/IPlayState.hpp"
#include "game/level/TapKind.hpp"
#include "game/states/GameState.hpp"
#include "game/states/IGameScreen.hpp"

#include <engine/task/Task.hpp>

#include <chrono>
#include <cstdint>

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Level {
class ColumnController;
class IPlayHud;
class LevelView;
class PlayerController;
} // namespace Game::Level
namespace Game::Managers {
class GameManager;
}
namespace engine {
struct PointerEventData;
}
namespace Injection {
class Context;
class Injector;
} // namespace Injection

namespace Game::States {

class GameStateManager;

class GamePlayState final : public GameState, public Injection::IInjectable, public Level::IPlayState {
public:
    using TapKind = Level::TapKind;
    using enum Level::TapKind;

    static constexpr float _gamePlayHudVisibilityRate = 3.0f;

    void Initialize() override;
    void Dispose() override;
    std::string TypeName() const override { return "Game.States.GamePlayState"; }
    void DeclareSlots(Injection::SlotList& slots) const override;

    // Puts a lifted figure back on the column it came from.
    void ResetPlayerView() override;
    void CheckisColumnComplete(int index);
    int GetItemsCountByIDInAllItems(int ID) const;
    // True while a move is still sending its figures off; taps and step backs wait for it.
    bool IsMoveDispatching() const override;

    // The tap as the play area raises it; the ray goes through where that tap's finger was lifted.
    void OnTouch(const engine::PointerEventData& tap);
    // One tap on a known column; the tap's work runs over frames while a move sends its figures off.
    engine::Task<void> TapColumn(Level::ColumnController* column);

    Level::IPlayHud* playHud = nullptr;

private:
    void CheckIsLevelComplete();
    // Tells the screen reader which level is on and how many columns it has.
    void AnnounceLevel() const;
    void OnSelectedPlayerChanged();
    void OnTick();
    // Tells the board solver what the frame shows (see Solving::BoardSolver).
    void TickSolver();
    void LoadGround();
    void ReportTap(const Level::ColumnController& column, int tapKind) const;

    Injection::Inject<Injection::Context> _context;
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<Level::LevelView> _levelView;
    Injection::Inject<IGameScreen> _screen;
    Injection::Inject<Injection::Injector> _injector;
    Injection::Inject<GameStateManager> _gameStateManager;
    Injection::Inject<Core::Timer> _timer;
    Injection::Inject<Managers::GameManager> _gameManager;

    float _nextCheckTime = 0.0f;
    bool _isDeveloperDevice = false;
    bool _isShow = true;
    std::chrono::system_clock::time_point startTime;
    // Counts entries, so that a tap still running from an earlier entry stops instead of acting on a new level.
    std::uint32_t _entry = 0;
    bool _playing = false;
};

} // namespace Game::States
