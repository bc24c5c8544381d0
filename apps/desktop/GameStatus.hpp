// One line about the running game for the debug overlay: flow state, open panels and undo depth.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace gs::desktop {

std::string DescribeGame(engine::World& world);

} // namespace gs::desktop
