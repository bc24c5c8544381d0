// Root of a screen-space overlay interface: fills the screen and orders its tree against other canvases.
#pragma once

#include <engine/base/LiveList.hpp>
#include <engine/core/Component.hpp>

#include <span>

namespace engine {

class Canvas final : public Component {
public:
    // Higher orders draw on top of lower ones and take the pointer first.
    int sortingOrder = 0;
    // Used when the node has no CanvasScaler.
    float scaleFactor = 1.0f;

    // The scaler's factor when the node has one, else scaleFactor; never below a tiny positive value.
    float ScaleFactor() const;
    // True when no canvas sits above this one; only root canvases fill the screen.
    bool IsRootCanvas() const;
    // Canvases of the current engine context between OnEnable and OnDisable, in the order they were enabled.
    static std::span<Canvas* const> LiveCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<Canvas>::Entry _listed;
};

} // namespace engine
