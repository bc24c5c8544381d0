/*
 * Adds and removes tap handlers on buttons that may be null, with the table forms going through
 * the single-button ones, and turns type names into dotted text.
 */
#include "game/ui/hud/core/PanelButtons.hpp"

#include "game/core/inject/TypeName.hpp"

#include <engine/core/Object.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

void PanelButtons::Listen(engine::Button* button, engine::Delegate<void()> handler)
{
    if (button != nullptr) {
        button->onClick.AddListener(handler);
    }
}

void PanelButtons::Unlisten(engine::Button* button, engine::Delegate<void()> handler)
{
    if (button != nullptr) {
        button->onClick.RemoveListener(handler);
    }
}

void PanelButtons::Listen(std::span<const Binding> table)
{
    for (const Binding& binding : table) {
        Listen(binding.button, binding.handler);
    }
}

void PanelButtons::Unlisten(std::span<const Binding> table)
{
    for (const Binding& binding : table) {
        Unlisten(binding.button, binding.handler);
    }
}

void PanelButtons::ListenOnly(engine::Button* button, engine::Delegate<void()> handler)
{
    // The old listeners must go before the new one is added, or the clearing would take it too.
    if (button != nullptr) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(handler);
    }
}

std::string PanelButtons::TextForm(const engine::Object& object)
{
    return TextForm(typeid(object));
}

std::string PanelButtons::TextForm(const std::type_info& type)
{
    std::string name = Injection::TypeName(type);
    // Each pass shortens the name by one character and searches on just after the new dot:
    // "A::B::C" becomes "A.B::C", then "A.B.C".
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

} // namespace Game::UI::Hud
