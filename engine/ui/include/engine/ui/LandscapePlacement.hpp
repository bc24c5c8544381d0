// A second place for a rectangle on screens wider than tall: its anchors, position and (when given) size there.
// Upright it keeps the place it had when the screen last turned, so whatever set that place keeps it.
#pragma once

#include <engine/core/Component.hpp>

#include <glm/glm.hpp>

namespace engine {

class LandscapePlacement final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    // Zero keeps the upright size.
    glm::vec2 sizeDelta{0.0f};

    // Runs every LateUpdate; cheap while the screen keeps its way up.
    void Apply();
    bool Landscape() const { return _landscape; }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    bool _landscape = false;
    glm::vec2 _uprightAnchorMin{0.5f};
    glm::vec2 _uprightAnchorMax{0.5f};
    glm::vec2 _uprightPosition{0.0f};
    glm::vec2 _uprightSize{0.0f};
};

} // namespace engine
