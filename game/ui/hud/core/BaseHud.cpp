/*
 * Keeps no shown flag of its own: the view's node holds it.
 */
#include "game/ui/hud/core/BaseHud.hpp"

namespace Game::UI::Hud {

void BaseHud::SetIsActive(bool active)
{
    GetNode().SetActive(active);
}

bool BaseHud::IsActive() const
{
    return GetNode().ActiveSelf();
}

} // namespace Game::UI::Hud
