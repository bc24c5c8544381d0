// Press-and-release scale animation for an interface element, driven by its pointer events.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/IPointerDownHandler.hpp>
#include <engine/ui/IPointerUpHandler.hpp>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace Game::Components {

class ButtonAnimation : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // Both cut the running press tween short and start from the current scale; the element's other tweens (a
    // flight, the game's own scaling) run on.
    void PlayScaleIn();
    void PlayScaleOut();

    // Set in the scene.
    bool _depensOnInteactability = true;
    float _animationDurationIn = 0.05f;
    float _animationDurationOut = 0.15f;
    float _toScaleIn = 0.9f;
    float _amplitude = 1.0f;
    float _factor = 1.0f;

protected:
    void Awake() override;

private:
    // The button's own flag when the node has one; otherwise only elements that opt out of the check animate.
    bool IsInteractable();

    engine::Button* _buttonCached = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Tween _pressTween;
};

} // namespace Game::Components
