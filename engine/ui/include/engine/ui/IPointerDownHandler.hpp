// Implemented by a component that wants press events from the event system.
#pragma once

#include <engine/ui/PointerEventData.hpp>

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace engine
