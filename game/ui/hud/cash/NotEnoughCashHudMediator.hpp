// The logic of the not-enough-coins notice, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/cash/NotEnoughCashHudView.hpp"
#include "game/ui/hud/core/Mediator.hpp"

namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers

namespace Game::UI::Hud {

class NotEnoughCashHudMediator : public Core::UI::Mediator<NotEnoughCashHudView> {
public:
    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnCloseButtonClick();
    // There is no coin offer behind it yet: it closes the notice like the close button.
    void OnGetCashButtonClick();

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::UI::Hud
