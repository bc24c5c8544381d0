// The logic of the menu panel, made for each showing: the preview render target and the skin shop on top.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/menu/MenuHudView.hpp"

#include <memory>

namespace engine {
class RenderTexture;
}
namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers
namespace Game::States {
class GameStateManager;
}

namespace Game::UI::Hud {

class MenuHudMediator : public Core::UI::Mediator<MenuHudView> {
public:
    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnBackButtonClick();

    // The target the menu camera draws into during this showing.
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return _texture; }

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<States::GameStateManager> _gameStateManager;
    std::shared_ptr<engine::RenderTexture> _texture;
};

} // namespace Game::UI::Hud
