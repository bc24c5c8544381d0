/*
 * Ties the scene's field names to the two button pointers of the authorisation view, which the
 * mediator reads when it subscribes.
 */
#include "game/ui/hud/authorization/AuthorizationHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

void AuthorizationHudView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<AuthorizationHudView>("AuthorizationHudView")
        .Field("_closeButton", &AuthorizationHudView::_closeButton)
        .Field("_authorization", &AuthorizationHudView::_authorization);
}

} // namespace Game::UI::Hud
