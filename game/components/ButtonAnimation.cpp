/*
 * Turns pointer down and up into scale tweens, provided IsInteractable agrees at that moment. Both
 * directions share _pressTween, so starting one kills the other and they do not fight over the
 * scale. The targets are absolute, built from _factor and not from the current scale, so
 * interrupted presses do not add up.
 */
#include "game/components/ButtonAnimation.hpp"

#include <engine/core/Node.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>

namespace Game::Components {

void ButtonAnimation::Awake()
{
    _rectTransform = GetComponent<engine::RectTransform>();
}

bool ButtonAnimation::IsInteractable()
{
    // Looked up on first use and kept once found; without a button the lookup repeats on every
    // call.
    if (_buttonCached == nullptr) {
        _buttonCached = GetComponent<engine::Button>();
    }
    if (_buttonCached == nullptr) {
        return !_depensOnInteactability;
    }
    return _buttonCached->interactable;
}

void ButtonAnimation::OnPointerDown(const engine::PointerEventData&)
{
    if (IsInteractable()) {
        PlayScaleIn();
    }
}

void ButtonAnimation::OnPointerUp(const engine::PointerEventData&)
{
    if (IsInteractable()) {
        PlayScaleOut();
    }
}

void ButtonAnimation::PlayScaleIn()
{
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (_rectTransform == nullptr || tweens == nullptr) {
        return;
    }
    const engine::NodeHandle node = GetNode().GetHandle();
    _pressTween.Kill();
    _pressTween = tweens->Scale(node, glm::vec3(1.0f) * _factor * _toScaleIn, _animationDurationIn)
                      .SetEase(engine::Ease::InOutQuad);
}

void ButtonAnimation::PlayScaleOut()
{
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (_rectTransform == nullptr || tweens == nullptr) {
        return;
    }
    const engine::NodeHandle node = GetNode().GetHandle();
    _pressTween.Kill();
    // OutBack runs past the resting scale before settling on it, which gives the release its
    // bounce.
    _pressTween = tweens->Scale(node, glm::vec3(1.0f) * _factor, _animationDurationOut)
                      .SetEase(engine::Ease::OutBack, _amplitude);
}

} // namespace Game::Components
