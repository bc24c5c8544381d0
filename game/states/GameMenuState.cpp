#include "game/states/GameMenuState.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"

namespace Game::States {

void GameMenuState::Initialize()
{
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    // Entered with the menu up already (opened from the level), the menu stays as it is.
    if (dynamic_cast<UI::Hud::MenuHudMediator*>(_hudManager->OpenedHud()) == nullptr) {
        _hudManager->ShowSingle<UI::Hud::MenuHudMediator>();
    }
}

void GameMenuState::Dispose()
{
    _hudManager->HideSingle();
}

} // namespace Game::States
