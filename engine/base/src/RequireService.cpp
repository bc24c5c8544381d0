/*
 * Builds the message from both names and throws it as a std::logic_error.
 */
#include "engine/base/RequireService.hpp"

#include <stdexcept>
#include <string>

namespace engine {

void ThrowNoService(std::string_view type, std::string_view what)
{
    throw std::logic_error(std::string(type) + ": no " + std::string(what) + " is running");
}

} // namespace engine
