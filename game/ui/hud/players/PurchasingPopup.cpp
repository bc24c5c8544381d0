/*
 * Exposes the popup's one text field to the scene and passes each new message straight to it,
 * keeping no copy of the text itself.
 */
#include "game/ui/hud/players/PurchasingPopup.hpp"

#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

void PurchasingPopup::Register(engine::ComponentRegistry& registry)
{
    registry.Register<PurchasingPopup>("PurchasingPopup").Field("_messageText", &PurchasingPopup::_messageText);
}

void PurchasingPopup::SetMessage(const std::string& value)
{
    HudNodes::SetText(_messageText, value);
}

} // namespace Game::UI::Hud
