/*
 * Binds the notice's buttons and labels to their scene fields, and writes both labels from the
 * Lang texts when the view is enabled.
 */
#include "game/ui/hud/cash/NotEnoughCashHudView.hpp"

#include "game/config/Lang.hpp"
#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

void NotEnoughCashHudView::Register(engine::ComponentRegistry& registry)
{
    // The strings need not match the members: "_OkText" fills _okText. Renaming a member must
    // leave its string alone.
    registry.Register<NotEnoughCashHudView>("NotEnoughCashHudView")
        .Field("_closeButton", &NotEnoughCashHudView::_closeButton)
        .Field("_getCashButton", &NotEnoughCashHudView::_getCashButton)
        .Field("_notText", &NotEnoughCashHudView::_notText)
        .Field("_OkText", &NotEnoughCashHudView::_okText);
}

void NotEnoughCashHudView::OnEnable()
{
    HudNodes::SetText(_notText, std::string(Config::Lang::NotDesc()));
    HudNodes::SetText(_okText, std::string(Config::Lang::OKDesc()));
}

} // namespace Game::UI::Hud
