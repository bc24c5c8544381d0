/*
 * Converts ad behaviours to and from their settings text by searching one shared table in both
 * directions.
 */
#include "engine/ads/AdBehaviour.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new enum value needs a row here, or it can't be parsed and prints as "unknown".
constexpr std::array<std::pair<std::string_view, AdBehaviour>, 6> Names = {{
    {"load_error", AdBehaviour::LoadError},
    {"complete", AdBehaviour::Complete},
    {"skip", AdBehaviour::Skip},
    {"close_early", AdBehaviour::CloseEarly},
    {"video_error", AdBehaviour::VideoError},
    {"interactive", AdBehaviour::Interactive},
}};

} // namespace

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text)
{
    for (const auto& [name, behaviour] : Names) {
        // The match is exact and case-sensitive: "skip" parses, "Skip" gives nullopt.
        if (name == text) {
            return behaviour;
        }
    }
    return std::nullopt;
}

std::string_view ToString(AdBehaviour behaviour)
{
    for (const auto& [name, value] : Names) {
        if (value == behaviour) {
            return name;
        }
    }
    return "unknown";
}

} // namespace engine
