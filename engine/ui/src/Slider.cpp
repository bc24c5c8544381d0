/*
 * Holds a value within its range and shows it through the right anchor of a fill rectangle.
 * Changes pass through Store, which clamps, saves and updates the fill; SetValue also notifies
 * listeners if the stored value differs. Changing a limit or the whole-number mode applies the
 * current value again and may therefore notify.
 */
#include <engine/ui/Slider.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/RectTransform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float minValue)
{
    _minValue = minValue;
    SetValue(_value);
}

void Slider::SetMaxValue(float maxValue)
{
    _maxValue = maxValue;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers)
{
    _wholeNumbers = wholeNumbers;
    SetValue(_value);
}

void Slider::SetValue(float value)
{
    if (Store(value)) {
        onValueChanged.Invoke(_value);
    }
}

void Slider::SetValueWithoutNotify(float value)
{
    Store(value);
}

float Slider::NormalizedValue() const
{
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // An empty range reads as 0, which avoids dividing by zero.
    if (high - low <= 0.0f) {
        return 0.0f;
    }
    return (_value - low) / (high - low);
}

void Slider::SetNormalizedValue(float normalized)
{
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    SetValue(low + (high - low) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnEnable()
{
    ShowFill();
}

float Slider::Clamp(float value) const
{
    // NaN would pass through the clamp and never equal the stored value, so it becomes the lower
    // limit.
    if (std::isnan(value)) {
        value = std::min(_minValue, _maxValue);
    }
    // The limits may be set in reverse, while std::clamp needs the lower one first.
    value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    return _wholeNumbers ? std::round(value) : value;
}

bool Slider::Store(float value)
{
    const float clamped = Clamp(value);
    const bool changed = clamped != _value;
    _value = clamped;
    ShowFill();
    return changed;
}

void Slider::ShowFill()
{
    Node* fill = fillRect.Get();
    RectTransform* rect = fill != nullptr ? fill->GetComponent<RectTransform>() : nullptr;
    if (rect != nullptr) {
        rect->SetAnchorMax(glm::vec2(NormalizedValue(), rect->AnchorMax().y));
    }
}

} // namespace engine
