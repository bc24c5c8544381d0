// Start-up configuration of the ad SDK.
#pragma once

#include "engine/ads/PrivacyConfig.hpp"

#include <string>

namespace engine {

struct MediationConfig {
    bool useCustomNetworks = false;
    std::string customData;
};

struct AdConfig {
    std::string appId;
    std::string appName;
    bool useMediation = false;
    bool debug = false;
    MediationConfig mediationConfig;
    PrivacyConfig privacyConfig;
};

} // namespace engine
