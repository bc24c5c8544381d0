#include "engine/asset/ContentRoot.hpp"

#include <cstdlib>

#ifndef GS_DEFAULT_CONTENT_DIR
#define GS_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {
std::filesystem::path& Override()
{
    static std::filesystem::path root;
    return root;
}
} // namespace

std::filesystem::path ContentRoot::Get()
{
    if (!Override().empty()) {
        return Override();
    }
    if (const char* fromEnvironment = std::getenv(EnvironmentVariable); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return BuiltInDefault();
}

void ContentRoot::SetOverride(std::filesystem::path root)
{
    Override() = std::move(root);
}

std::filesystem::path ContentRoot::BuiltInDefault()
{
    return GS_DEFAULT_CONTENT_DIR;
}

} // namespace engine
