// The logic of the friends leaderboard, made for each showing.
#pragma once

#include "core/inject/Inject.hpp"
#include "core/ui/Mediator.hpp"
#include "ui/hud/LeaderBoardHudView.hpp"

namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers

namespace Game::UI::Hud {

class LeaderBoardHudMediator : public Core::UI::Mediator<LeaderBoardHudView> {
public:
    // Shows the player's level ("12关"), nickname and avatar.
    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnCloseButtonClick();

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::UI::Hud
