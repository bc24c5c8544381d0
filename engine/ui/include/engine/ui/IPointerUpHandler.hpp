// Implemented by a component that wants release events (sent to what the press reached) from the event system.
#pragma once

#include <engine/ui/PointerEventData.hpp>

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace engine
