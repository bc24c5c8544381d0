// A readable class name ("Game::UI::GameView") from run-time type information, for messages and logs.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled form of a compiler's type name (std::type_info::name()) where the ABI offers one, else the name.
std::string TypeName(const char* mangled);
inline std::string TypeName(const std::type_info& type)
{
    return TypeName(type.name());
}

} // namespace engine
