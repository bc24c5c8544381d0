/*
 * Publishes the developer settings panel's button pointers to the component registry by name; the
 * panel's mediator then reads them to set visibility and subscribe clicks.
 */
#include "game/ui/hud/settings/SettingsHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

void SettingsHudView::Register(engine::ComponentRegistry& registry)
{
    // The names are plain strings, so renaming a member leaves its registered name unchanged.
    registry.Register<SettingsHudView>("SettingsHudView")
        .Field("_closeButton", &SettingsHudView::_closeButton)
        .Field("_restoreButton", &SettingsHudView::_restoreButton)
        .Field("_addCashButton", &SettingsHudView::_addCashButton)
        .Field("_resetButton", &SettingsHudView::_resetButton)
        .Field("_discordButton", &SettingsHudView::_discordButton)
        .Field("_storefrontButton", &SettingsHudView::_storefrontButton);
}

} // namespace Game::UI::Hud
