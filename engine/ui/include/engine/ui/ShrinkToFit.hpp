// Scales a pop-up down, never up, so it and every shown part of it (a close button over its corner included) stay
// inside its parent's rectangle, as on a phone turned sideways; on screens with room it keeps its size.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {

class ShrinkToFit final : public Component {
public:
    // Canvas units kept free at every edge of the parent.
    float margin = 8.0f;

    // Runs every LateUpdate.
    void Apply();
    // The scale last applied (1 when everything fits).
    float Scale() const { return _scale; }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    float _scale = 1.0f;
};

} // namespace engine
