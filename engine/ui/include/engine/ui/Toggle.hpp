// An on/off switch: a click flips it; every change of state calls onValueChanged once.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/ui/IPointerClickHandler.hpp>
#include <engine/ui/UiEvent.hpp>

namespace engine {

class Toggle final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    // Shown while on, hidden while off (the check mark); may be empty.
    NodeHandle graphic;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Fires onValueChanged only when the state actually changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool _isOn = false;
};

} // namespace engine
