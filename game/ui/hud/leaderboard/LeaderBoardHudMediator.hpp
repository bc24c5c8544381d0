// The logic of the friends leaderboard, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudView.hpp"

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
