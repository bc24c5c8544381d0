/*
 * Holds an on/off state and mirrors it onto the active flag of an optional graphic node; a click
 * goes through SetIsOn, which updates the graphic before it notifies, so listeners see the new
 * state.
 */
#include <engine/ui/Toggle.hpp>

#include <engine/core/Node.hpp>

namespace engine {

void Toggle::SetIsOn(bool isOn)
{
    if (isOn == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(isOn);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn)
{
    _isOn = isOn;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsActiveAndEnabled() && interactable) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnEnable()
{
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Node* mark = graphic.Get()) {
        mark->SetActive(_isOn);
    }
}

} // namespace engine
