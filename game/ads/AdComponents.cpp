/*
 * Ties the names used in scene and template files to component types. The strings are what those
 * files refer to, so changing one breaks files that use it, even if the class keeps its name.
 */
#include "game/ads/AdComponents.hpp"

#include "game/ads/HostAdManager.hpp"
#include "game/ads/VideoAdManager.hpp"
#include "game/analytics/InitializeAnalytics.hpp"

#include <engine/reflect/ComponentRegistry.hpp>

namespace Game {

void RegisterAdComponents(engine::ComponentRegistry& registry)
{
    registry.Register<VideoAdManager>("VideoAdManager");
    registry.Register<InitializeAnalytics>("InitializeAnalytics")
        .Field("InitializeOnDevDevice", &InitializeAnalytics::InitializeOnDevDevice);
    registry.Register<HostAdManager>("HostAdManager");
}

} // namespace Game
