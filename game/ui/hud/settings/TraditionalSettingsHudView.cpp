/*
 * Publishes the settings panel's buttons, toggles and motion label to the component registry by
 * name, giving the mediator the controls it subscribes and fills.
 */
#include "game/ui/hud/settings/TraditionalSettingsHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>

namespace Game::UI::Hud {

void TraditionalSettingsHudView::Register(engine::ComponentRegistry& registry)
{
    // Both closing controls are registered separately, although the mediator gives them one
    // handler. The names are literals and do not follow a renamed member.
    registry.Register<TraditionalSettingsHudView>("TraditionalSettingsHudView")
        .Field("_closeButton", &TraditionalSettingsHudView::_closeButton)
        .Field("_soundToggle", &TraditionalSettingsHudView::_soundToggle)
        .Field("_vibrationToggle", &TraditionalSettingsHudView::_vibrationToggle)
        .Field("_colourVisionToggle", &TraditionalSettingsHudView::_colourVisionToggle)
        .Field("_motionButton", &TraditionalSettingsHudView::_motionButton)
        .Field("_motionLabel", &TraditionalSettingsHudView::_motionLabel)
        .Field("_randomCloseButton", &TraditionalSettingsHudView::_randomCloseButton);
}

} // namespace Game::UI::Hud
