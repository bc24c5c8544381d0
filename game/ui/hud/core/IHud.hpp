// A panel view that can be shown and hidden.
#pragma once

namespace Game::UI::Hud {

class IHud {
public:
    virtual ~IHud() = default;
    virtual void SetIsActive(bool active) = 0;
};

} // namespace Game::UI::Hud
