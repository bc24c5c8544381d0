// Closes a tip when a tap anywhere ends, the tip's own buttons and the board included; the tap still does what it does
// there. The tap that opened the tip does not close it.
#pragma once

#include <engine/core/Component.hpp>

#include <cstdint>

namespace Game::Components {

class CloseOnTap : public engine::Component {
protected:
    void OnEnable() override;
    void Update() override;

private:
    std::int64_t _shownFrame = 0;
};

} // namespace Game::Components
