// Declared for completeness: entering it moves straight on to level loading. No flow of the game enters it.
#pragma once

#include "game/core/inject/Context.hpp"
#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/states/GameState.hpp"
#include "game/states/GameStateManager.hpp"

namespace Game::States {

class GameInitializeState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    void Dispose() override {}

    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&GameInitializeState::_gameStateManager, &GameInitializeState::_context>();
    }

protected:
    Injection::Inject<GameStateManager> _gameStateManager;
    Injection::Inject<Injection::Context> _context;
};

} // namespace Game::States
