// Puts a special challenge board on screen, never the same challenge twice in a row when there are several.
#pragma once

#include "game/config/GameConfig.hpp"
#include "game/config/SpecialLevelConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameState.hpp"
#include "game/states/GameStateManager.hpp"

#include <memory>

namespace Game::States {

class GameLoadSpecialLevelState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    // A load still running for this entry is ignored when it arrives.
    void Dispose() override { _alive.reset(); }

    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&GameLoadSpecialLevelState::_config, &GameLoadSpecialLevelState::_gameStateManager,
                  &GameLoadSpecialLevelState::_context, &GameLoadSpecialLevelState::_gameManager>();
    }

    int CurIndex() const { return m_CurIndex; }
    int LevelId() const { return m_LevelId; }

protected:
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<GameStateManager> _gameStateManager;
    Injection::Inject<Injection::Context> _context;
    Injection::Inject<Managers::GameManager> _gameManager;

private:
    void LoadBoard();
    // A layout that does not load or spawns no board: the player is told and goes back to the normal level.
    void BackToTheLevel();

    Config::SpecialLevelConfig m_SpecialLevelConfig;
    int m_LevelId = 0;
    // Kept across entries: the state machine caches this state.
    int m_CurIndex = -1;
    int m_OldIndex = -1;
    // One token per entry: a reply of an earlier entry, or one that arrives after leaving, finds it expired.
    std::shared_ptr<int> _alive;
};

} // namespace Game::States
