// Declared for completeness: shows the menu as the single panel over an interface-only camera. Not entered.
#pragma once

#include "core/inject/IInjectable.hpp"
#include "core/inject/Inject.hpp"
#include "managers/HudManager.hpp"
#include "states/GameState.hpp"

namespace Game::States {

class GameMenuState final : public GameState, public Injection::IInjectable {
public:
    void Initialize() override;
    void Dispose() override;

    void DeclareSlots(Injection::SlotList& slots) const override { slots.Add<&GameMenuState::_hudManager>(); }

protected:
    Injection::Inject<Managers::HudManager> _hudManager;
};

} // namespace Game::States
