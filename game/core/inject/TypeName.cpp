#include "game/core/inject/TypeName.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Injection {
namespace {

std::string Demangle(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

} // namespace

std::string TypeName(const std::type_info& type)
{
    return Demangle(type.name());
}

std::string TypeName(std::type_index type)
{
    return Demangle(type.name());
}

} // namespace Injection
