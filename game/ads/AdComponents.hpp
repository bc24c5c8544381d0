// Makes the ad, analytics and host-ad components nameable in scene and template files.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Game {

// "VideoAdManager", "InitializeAnalytics" (field "InitializeOnDevDevice"), "HostAdManager".
void RegisterAdComponents(engine::ComponentRegistry& registry);

} // namespace Game
