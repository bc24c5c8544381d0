// The logic of the authorisation panel, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/authorization/AuthorizationHudView.hpp"
#include "game/ui/hud/core/Mediator.hpp"

namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers

namespace Game::UI::Hud {

class AuthorizationHudMediator : public Core::UI::Mediator<AuthorizationHudView> {
public:
    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnCloseButtonClick();
    // Once the host platform grants the friends list, this panel gives way to the leaderboard.
    void OnAuthorizationButtonClick();
    // The host platform's login is not part of the game.
    void Authorization() {}

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::UI::Hud
