/*
 * Sets up an off-screen picture for the menu and opens the skin shop over it. Show makes a render
 * texture of the screen's size, lets the view's camera draw into it and hands the same texture to
 * the raw image. Hide takes the back listener off and closes the shop that Show opened.
 */
#include "game/ui/hud/menu/MenuHudMediator.hpp"

#include "game/managers/GameManager.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/players/PlayersHudMediator.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/RenderTexture.hpp>
#include <engine/ui/AspectRatioFitter.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RawImage.hpp>

namespace Game::UI::Hud {

void MenuHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&MenuHudMediator::_hudManager, &MenuHudMediator::_gameManager, &MenuHudMediator::_gameStateManager>();
}

void MenuHudMediator::Show()
{
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    _texture = std::make_shared<engine::RenderTexture>(width, height);
    // The camera sees the interface's pixel space, so the preview figure is sized in pixels.
    if (engine::Camera* camera = _view->_camera) {
        // The orthographic size is half the visible height: a 1920 pixel screen gives 960, so one
        // world unit covers one pixel.
        camera->orthographicSize = static_cast<float>(height) * 0.5f;
        camera->targetTexture = _texture;
    }
    if (engine::RawImage* raw = _view->_rawImage) {
        if (auto* fitter = raw->GetNode().GetComponent<engine::AspectRatioFitter>()) {
            // Both sides are cast because an integer division would give 0 on a portrait screen;
            // 1080 by 1920 gives 0.5625.
            fitter->aspectRatio = static_cast<float>(width) / static_cast<float>(height);
        }
        raw->GetNode().SetActive(true);
        raw->SetTexture(_texture);
    }
    _hudManager->ShowAdditional<PlayersHudMediator>();
    if (_view->_backButton != nullptr) {
        _view->_backButton->onClick.AddListener(
            engine::Delegate<void()>::Bind<&MenuHudMediator::OnBackButtonClick>(this));
    }
}

void MenuHudMediator::Hide()
{
    if (_view->_backButton != nullptr) {
        _view->_backButton->onClick.RemoveListener(
            engine::Delegate<void()>::Bind<&MenuHudMediator::OnBackButtonClick>(this));
    }
    _hudManager->HideAdditional<PlayersHudMediator>();
}

void MenuHudMediator::OnBackButtonClick()
{
    // The shop's own back button ends in the same call.
    GamePlayHudMediator::ReturnToPlay(*_hudManager, *_gameStateManager);
}

} // namespace Game::UI::Hud
