// Moves a panel down out of the screen's top cut-out, once for the element's life.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {
class RectTransform;
}

namespace Game::Components {

class SafeArea : public engine::Component {
public:
    bool AlreadyChanged() const { return alreadyChanged; }

protected:
    void OnEnable() override;

private:
    engine::RectTransform* rectTransform = nullptr;
    bool alreadyChanged = false;
};

} // namespace Game::Components
