// What the ad SDK may read on the device; defaults allow everything and personalised ads.
#pragma once

namespace engine {

struct MediationPrivacyConfig {
    bool canUseOaid = true;
    bool limitPersonalAds = false;
    bool programmaticRecommend = true;
    bool forbiddenCaid = false;
};

struct PrivacyConfig {
    bool canUsePhoneState = true;
    bool canUseLocation = true;
    // Only read when location may not be used.
    double latitude = 0.0;
    double longitude = 0.0;
    bool canUseWifiState = true;
    bool canUseWriteExternal = true;
    bool canUseRecordAudio = false;
    MediationPrivacyConfig mediation;
};

} // namespace engine
