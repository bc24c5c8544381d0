// Where the content folder is: a setting, the environment, or the source tree's content/ baked in at build time.
#pragma once

#include <filesystem>

namespace engine {

class ContentRoot {
public:
    static constexpr const char* EnvironmentVariable = "GLIMMERSTACK_CONTENT_DIR";

    // The override if one is set, else $GLIMMERSTACK_CONTENT_DIR if set and not empty, else the built-in default.
    static std::filesystem::path Get();
    // Tests and the web build (its preloaded file system) point here; an empty path clears the override.
    static void SetOverride(std::filesystem::path root);
    static std::filesystem::path BuiltInDefault();
};

} // namespace engine
