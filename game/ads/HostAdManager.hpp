// Scene placeholder for host-platform ads; it has no behaviour.
#pragma once

#include <engine/core/Component.hpp>

namespace Game {

class HostAdManager : public engine::Component {};

} // namespace Game
