#include "ads/AdComponents.hpp"

#include "ads/VideoAdManager.hpp"
#include "analytics/InitializeAnalytics.hpp"
#include "hostad/HostAdManager.hpp"

#include <engine/asset/ComponentRegistry.hpp>

namespace Game {

void RegisterAdComponents(engine::ComponentRegistry& registry)
{
    registry.Register<VideoAdManager>("VideoAdManager");
    registry.Register<InitializeAnalytics>("InitializeAnalytics")
        .Field("InitializeOnDevDevice", &InitializeAnalytics::InitializeOnDevDevice);
    registry.Register<HostAdManager>("HostAdManager");
}

} // namespace Game
