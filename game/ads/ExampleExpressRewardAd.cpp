/*
 * Requests a rewarded video, shows it once it has loaded and tells the waiting caller through the
 * VideoAdManager. The load listener stores the ad in the manager and attaches the interaction
 * listeners before showing it. Unlike the full-screen ad, the callback is invoked from the
 * playback events and not from closing, which only releases the ad. As the manager empties its
 * callback before calling it, several events of one video do not pay the same request twice.
 */
#include "game/ads/ExampleExpressRewardAd.hpp"

#include "game/ads/ServiceSettings.hpp"
#include "game/ads/VideoAdManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>

namespace Game {

using engine::EngineLog;

void ExampleExpressRewardAd::LoadExpressRewardAd(const VideoReward& reward)
{
    VideoAdManager* manager = VideoAdManager::Instance;
    // At most one rewarded ad is held, so an earlier one is disposed of before its slot is filled
    // again.
    if (manager && manager->RewardAd) {
        manager->RewardAd->Dispose();
        manager->RewardAd.reset();
    }
    engine::AdSlot slot;
    slot.codeId = engine::Settings::Get(ServiceSettings::RewardSlotId);
    // The slot takes the id as text, while the manager keeps it as a number.
    slot.userId = std::to_string(VideoAdManager::userID);
    slot.orientation = engine::AdOrientation::Vertical;
    // The name already contains the amount: VideoReward::Coins(500) gives the name "金币 +500" and
    // the amount 500.
    slot.rewardName = reward.name;
    slot.rewardAmount = reward.amount;

    EngineLog::Info("加载激励视频广告");
    engine::AdSdk::Require().CreateAdLoader().LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>(), true);
}

void ExampleExpressRewardAd::RewardVideoAdListener::OnError(int code, const std::string& message)
{
    EngineLog::Info("激励视频 OnError :" + std::to_string(code) + " Message :" + message);
}

void ExampleExpressRewardAd::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad)
{
    EngineLog::Info("激励视频 OnRewardVideoAdLoad");
    if (VideoAdManager* manager = VideoAdManager::Instance) {
        // Keeps the ad where OnAdClose can reach it. The show below goes ahead even if there is no
        // manager.
        manager->RewardAd = ad;
    }
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(), true);
    // Repeat viewings have a listener type of their own, separate from the first viewing's. Both
    // are in place before the show, so early events are not lost.
    ad->SetAgainRewardAdInteractionListener(std::make_shared<RewardAgainAdInteractionListener>(), true);
    ad->ShowRewardVideoAd();
}

void ExampleExpressRewardAd::RewardVideoAdListener::OnExpressRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd>)
{
    // Only logged, because the ad is stored and shown from OnRewardVideoAdLoad.
    EngineLog::Info("激励视频 OnExpressRewardVideoAdLoad");
}

void ExampleExpressRewardAd::RewardVideoAdListener::OnRewardVideoCached()
{
    EngineLog::Info("激励视频 OnRewardVideoCached");
}

void ExampleExpressRewardAd::RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<engine::RewardVideoAd>)
{
    EngineLog::Info("激励视频 OnRewardVideoCached");
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnAdShow()
{
    EngineLog::Info("激励视频 OnAdShow");
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnAdVideoBarClick()
{
    EngineLog::Info("激励视频 OnAdVideoBarClick");
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnAdClose()
{
    EngineLog::Info("激励视频 OnAdClose");
    VideoAdManager* manager = VideoAdManager::Instance;
    // Releases the ad without reporting a result. The slot may already be empty if the callback
    // requested another video, as a new request disposes of the old ad first.
    if (manager && manager->RewardAd) {
        manager->RewardAd->Dispose();
        manager->RewardAd.reset();
    }
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnVideoComplete()
{
    EngineLog::Info("激励视频 OnVideoComplete");
    if (VideoAdManager* manager = VideoAdManager::Instance) {
        // Pays at completion, so the caller's callback can run while the ad is still open. A later
        // event of the same ad finds the callback empty unless the caller has set a new one.
        manager->InvokeCallBack(true);
    }
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnVideoSkip()
{
    EngineLog::Info("激励视频 OnVideoSkip");
    if (VideoAdManager* manager = VideoAdManager::Instance) {
        manager->InvokeCallBack(true);
    }
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnVideoError()
{
    EngineLog::Info("激励视频 OnVideoError");
}

void ExampleExpressRewardAd::RewardAdInteractionListener::OnRewardArrived(bool, int, const engine::RewardExtraInfo&)
{
    EngineLog::Info("激励视频 OnRewardArrived");
}

} // namespace Game
