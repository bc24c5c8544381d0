// The view of the menu panel: the camera drawing the shop's 3D preview and the raw image showing it.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class Camera;
class ComponentRegistry;
class RawImage;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class MenuHudView : public BaseHud {
public:
    // The scene fields of the view.
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene. The raw image's node carries the aspect-ratio fitter.
    engine::Text* _cashText = nullptr;
    engine::RawImage* _rawImage = nullptr;
    engine::Camera* _camera = nullptr;
    engine::Button* _backButton = nullptr;

protected:
    // The mediator subscribes the back button itself.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
