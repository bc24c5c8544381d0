/*
 * Picks the folder that content is read from. A non-empty override, kept in the current
 * EngineContext, wins over a non-empty environment variable, which wins over the built-in folder;
 * the choice is made anew at each call of Get.
 */
#include "engine/asset/ContentRoot.hpp"

#include <engine/base/EngineContext.hpp>

#include <cstdlib>

#ifndef GS_DEFAULT_CONTENT_DIR
#define GS_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

// The front points the run at its content before the run starts.
struct ContentRootOverride {
    static constexpr bool InheritedByRuns = true;
    std::filesystem::path root;
};

std::filesystem::path& Override()
{
    return EngineContext::Current().Get<ContentRootOverride>().root;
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

// An empty path removes the override.
void ContentRoot::SetOverride(std::filesystem::path root)
{
    Override() = std::move(root);
}

std::filesystem::path ContentRoot::BuiltInDefault()
{
    return GS_DEFAULT_CONTENT_DIR;
}

} // namespace engine
