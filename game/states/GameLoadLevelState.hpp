// Puts the next board of the normal level sequence on screen, loading the level scene on first use.
#pragma once

#include "game/config/GameConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameState.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/core/Scene.hpp>

#include <memory>
#include <string_view>

namespace Game::States {

class GameLoadLevelState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    // A load still running for this entry is ignored when it arrives.
    void Dispose() override { _alive.reset(); }

    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&GameLoadLevelState::_config, &GameLoadLevelState::_gameStateManager, &GameLoadLevelState::_context,
                  &GameLoadLevelState::_gameManager>();
    }

    int TrulyLevel() const { return _trulyLevel; }

protected:
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<GameStateManager> _gameStateManager;
    Injection::Inject<Injection::Context> _context;
    Injection::Inject<Managers::GameManager> _gameManager;

private:
    void OnSceneLoaded(engine::Scene* scene);
    void LoadBoard();
    // Loads the level's board; one that fails to load or spawns no board is passed over for the next level, `tried`
    // levels having failed before it.
    void LoadBoard(int level, int tried);
    void PassOver(int level, int tried);
    // The level after `level` in play order (after the last comes the loop's first).
    int NextLevel(int level) const;
    void TellPlayer(std::string_view line) const;

    int _trulyLevel = 0;
    std::shared_ptr<Domain::GameModel> gameModel;
    // Load callbacks check it: the state machine may have dropped this state before they arrive.
    // One token per entry: a reply of an earlier entry, or one that arrives after leaving, finds it expired.
    std::shared_ptr<int> _alive;
};

} // namespace Game::States
