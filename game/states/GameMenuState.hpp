// Declared for completeness: shows the menu as the single panel over an interface-only camera. Not entered.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameState.hpp"
#include "game/states/IGameScreen.hpp"

namespace Game::States {

class GameMenuState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    void Dispose() override;

    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&GameMenuState::_screen, &GameMenuState::_gameManager>();
    }

protected:
    Injection::Inject<IGameScreen> _screen;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::States
