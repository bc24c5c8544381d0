// Declared for completeness: shows the menu as the single panel over an interface-only camera. Not entered.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/HudManager.hpp"
#include "game/states/GameState.hpp"
#include "game/ui/GameView.hpp"

namespace Game::States {

class GameMenuState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    void Dispose() override;

    void DeclareSlots(Injection::SlotList& slots) const override
    {
        slots.Add<&GameMenuState::_gameView, &GameMenuState::_hudManager, &GameMenuState::_gameManager>();
    }

protected:
    Injection::Inject<UI::GameView> _gameView;
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::States
