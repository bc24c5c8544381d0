// A value between a minimum and a maximum, shown by stretching its fill rectangle.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/ui/UiEvent.hpp>

namespace engine {

class Slider final : public Component {
public:
    // Its right anchor follows the normalised value; may be empty.
    NodeHandle fillRect;
    UiEvent<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Both re-clamp the value (notifying when it moves); a reversed range is stored as given and read sorted.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return _value; }
    // Clamped to the range (rounded with whole numbers); onValueChanged fires when the stored value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

protected:
    void OnEnable() override;

private:
    float Clamp(float value) const;
    bool Store(float value);
    void ShowFill();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

} // namespace engine
