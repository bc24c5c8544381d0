/*
 * Registers the menu view and its four scene fields under string keys, which scene data uses to
 * find the members, so keys and data have to change together.
 */
#include "game/ui/hud/menu/MenuHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RawImage.hpp>
#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

void MenuHudView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<MenuHudView>("MenuHudView")
        .Field("_cashText", &MenuHudView::_cashText)
        .Field("_rawImage", &MenuHudView::_rawImage)
        .Field("_camera", &MenuHudView::_camera)
        .Field("_backButton", &MenuHudView::_backButton);
}

} // namespace Game::UI::Hud
