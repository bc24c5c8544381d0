/*
 * Keeps one ad manager alive across scenes, starts the ad SDK from it and passes ad requests on to
 * the two loader classes. Those loaders and their listeners come back through the static Instance
 * to store the ad on screen and to deliver the result. A caller sets callBack and then requests an
 * ad; InvokeCallBack hands over the result once and clears the slot.
 */
#include "game/ads/VideoAdManager.hpp"

#include "game/ads/An_FullScreenVideoAd.hpp"
#include "game/ads/ExampleExpressRewardAd.hpp"
#include "game/ads/ServiceSettings.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Random.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/World.hpp>

#include <string>
#include <utility>

namespace Game {

VideoAdManager* VideoAdManager::Instance = nullptr;
int VideoAdManager::userID = 0;

void VideoAdManager::Awake()
{
    userID = engine::Random::Range(0, 9999999);
    // The first manager stays. A second one, for instance from a scene loaded again, removes its
    // own node and never becomes Instance.
    if (Instance && Instance != this) {
        engine::World::Current()->Destroy(&GetNode());
        return;
    }
    Instance = this;
    engine::World::Current()->DontDestroyOnLoad(&GetNode());
}

void VideoAdManager::Start()
{
    // A duplicate that still gets as far as Start must not initialise the SDK a second time.
    if (Instance != this) {
        return;
    }
    engine::AdConfig config;
    config.appId = engine::Settings::Get(ServiceSettings::AdAppId);
    config.appName = AppName;
    config.useMediation = true;
    config.debug = true;
    config.mediationConfig = engine::MediationConfig{};
    config.privacyConfig = MakePrivacyConfig();

    engine::AdSdk& sdk = engine::AdSdk::Require();
    // The configuration has to be in place before Start, whose result is only logged.
    sdk.Init(std::move(config));
    sdk.Start([](bool success, const std::string& message) {
        engine::EngineLog::Info(std::string("Vidlark SDK 初始化结束：success: ") + (success ? "True" : "False") +
                                ", message: " + message);
    });
}

void VideoAdManager::OnDestroy()
{
    // A duplicate being destroyed must leave the pointer to the surviving manager alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::PrivacyConfig VideoAdManager::MakePrivacyConfig()
{
    engine::PrivacyConfig privacy;
    privacy.canUsePhoneState = false;
    privacy.canUseLocation = false;
    privacy.latitude = 39.4;
    privacy.longitude = 115.7;
    privacy.canUseRecordAudio = true;
    privacy.mediation.canUseOaid = false;
    privacy.mediation.limitPersonalAds = false;
    privacy.mediation.programmaticRecommend = false;
    privacy.mediation.forbiddenCaid = false;
    return privacy;
}

void VideoAdManager::LoadRewardAd()
{
    ExampleExpressRewardAd::LoadExpressRewardAd();
}

void VideoAdManager::LoadRewardAd(const VideoReward& reward)
{
    ExampleExpressRewardAd::LoadExpressRewardAd(reward);
}

void VideoAdManager::LoadInsertAD()
{
    An_FullScreenVideoAd::LoadFullScreenVideoAd();
}

void VideoAdManager::InvokeCallBack(bool isEnded)
{
    if (!callBack) {
        return;
    }
    std::function<void(bool)> pending = std::move(callBack);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Doing
    // this after the call would wipe out a callback set during it.
    callBack = nullptr;
    pending(isEnded);
}

} // namespace Game
