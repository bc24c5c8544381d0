// Implemented by a component that wants pointer movement while pressed on it from the event system.
#pragma once

#include <engine/ui/PointerEventData.hpp>

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

} // namespace engine
