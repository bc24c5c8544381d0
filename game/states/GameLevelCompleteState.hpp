// The state after a solved level: statistics and particles, then the level-complete panel.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/states/GameState.hpp"
#include "game/states/IGameScreen.hpp"

#include <engine/tween/Tween.hpp>

namespace Game::Config {
class GameConfig;
}
namespace Game::Level {
class LevelView;
}
namespace Game::Managers {
class GameManager;
}

namespace Game::States {

class GameLevelCompleteState final : public GameState, public Injection::IInjectable {
public:
    static constexpr float _particlesDuration = 0.5f;
    static constexpr float _multiplyer = 1.15f;
    static constexpr int _startCost = 16;

    void Initialize() override;
    void Dispose() override;
    std::string TypeName() const override { return "Game.States.GameLevelCompleteState"; }
    void DeclareSlots(Injection::SlotList& slots) const override;

    // 16 x 1.15^(currentLvl - 1) in single precision, truncated; levels far past the table saturate.
    static int GetCashLvl(int currentLvl);
    // Runs when the particle time is over: gift counter, sound, panel.
    void OnComplete();

    float Progress() const { return _progress; }

private:
    Injection::Inject<IGameScreen> _screen;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<Level::LevelView> _levelView;
    Injection::Inject<Config::GameConfig> _config;

    // Driven by the entry tween; the cached state keeps the last value between completions.
    float _progress = 0.0f;
    engine::Tween _tween;
};

} // namespace Game::States
