// A pressable element: a click on it (or a programmatic one) calls its onClick listeners while interactable.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/ui/IPointerClickHandler.hpp>
#include <engine/ui/UiEvent.hpp>

namespace engine {

class Button final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // Calls onClick when the button is active, enabled and interactable; returns whether it did.
    bool Press();

    void OnPointerClick(const PointerEventData& eventData) override;
};

} // namespace engine
