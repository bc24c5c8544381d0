/*
 * Forwards both overloads to the engine's own type naming.
 */
#include "game/core/inject/TypeName.hpp"

#include <engine/base/TypeName.hpp>

namespace Injection {

std::string TypeName(const std::type_info& type)
{
    return engine::TypeName(type);
}

std::string TypeName(std::type_index type)
{
    // A type_index gives no access to its type_info, so its name string is passed.
    return engine::TypeName(type.name());
}

} // namespace Injection
