/*
 * Invokes onClick only while the button is active, enabled and interactable.
 */
#include <engine/ui/Button.hpp>

namespace engine {

bool Button::Press()
{
    if (!IsActiveAndEnabled() || !interactable) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&)
{
    Press();
}

} // namespace engine
