// What every engine service's Require() does: the running service, or a std::logic_error naming the one missing.
#pragma once

#include <string_view>

namespace engine {

// Throws std::logic_error("<type>: no <what> is running").
[[noreturn]] void ThrowNoService(std::string_view type, std::string_view what);

template <class Service> Service& RequireService(Service* current, std::string_view type, std::string_view what)
{
    if (current == nullptr) {
        ThrowNoService(type, what);
    }
    return *current;
}

} // namespace engine
