// Implemented by a component that wants clicks: press and release on the same element from the event system.
#pragma once

#include <engine/ui/PointerEventData.hpp>

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace engine
