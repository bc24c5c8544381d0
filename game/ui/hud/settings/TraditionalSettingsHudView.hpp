// The view of the sound and vibration settings panel.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class Text;
class Toggle;
} // namespace engine

namespace Game::UI::Hud {

class TraditionalSettingsHudView : public BaseHud {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene. _randomCloseButton is the backdrop: a tap beside the panel closes it too.
    engine::Button* _closeButton = nullptr;
    engine::Toggle* _soundToggle = nullptr;
    engine::Toggle* _vibrationToggle = nullptr;
    // The colour-vision palette for the figures, in every skin.
    engine::Toggle* _colourVisionToggle = nullptr;
    // Steps through the motion speeds; the label names the current one.
    engine::Button* _motionButton = nullptr;
    engine::Text* _motionLabel = nullptr;
    engine::Button* _randomCloseButton = nullptr;

protected:
    // The mediator subscribes the buttons and toggles itself.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
