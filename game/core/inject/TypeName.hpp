// Readable class names for messages ("Game::UI::GameView") from run-time type information.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Injection {

std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

} // namespace Injection
