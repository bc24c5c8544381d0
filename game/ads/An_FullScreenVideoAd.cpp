/*
 * Requests a full-screen video, shows it once it has loaded and reports the result through the
 * VideoAdManager. The load listener stores the ad in the manager, attaches an interaction listener
 * and starts the show; the interaction listener remembers whether the video completed and passes
 * that on when the ad closes. A caller that wants the result sets the manager's callback before
 * requesting the ad.
 */
#include "game/ads/An_FullScreenVideoAd.hpp"

#include "game/ads/ServiceSettings.hpp"
#include "game/ads/VideoAdManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>

namespace Game {

using engine::EngineLog;

void An_FullScreenVideoAd::LoadFullScreenVideoAd()
{
    VideoAdManager* manager = VideoAdManager::Instance;
    // The manager holds one full-screen ad at a time, so the previous one is disposed of before
    // another is requested.
    if (manager && manager->fullScreenVideoAd) {
        manager->fullScreenVideoAd->Dispose();
        manager->fullScreenVideoAd.reset();
    }
    engine::AdSlot slot;
    slot.codeId = engine::Settings::Get(ServiceSettings::FullScreenSlotId);
    slot.orientation = engine::AdOrientation::Vertical;
    slot.mediationAdSlot = engine::MediationAdSlot{};

    engine::AdSdk::Require().CreateAdLoader().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenVideoAdListener>(),
                                                                    true);
}

void An_FullScreenVideoAd::FullScreenVideoAdListener::OnError(int, const std::string& message)
{
    EngineLog::Error("Vidlark OnFullScreenError: " + message + "  on main thread: ");
}

void An_FullScreenVideoAd::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(
    std::shared_ptr<engine::FullScreenVideoAd> ad)
{
    EngineLog::Info("Vidlark OnFullScreenAdLoad  on main thread: ");
    // Stored so that OnAdClose can find and dispose of it; without a manager the ad is still
    // shown.
    if (VideoAdManager* manager = VideoAdManager::Instance) {
        manager->fullScreenVideoAd = ad;
    }
    // Attached before the show starts, so that its first events are not missed.
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenAdInteractionListener>(), true);
    ad->ShowFullScreenVideoAd();
}

void An_FullScreenVideoAd::FullScreenVideoAdListener::OnFullScreenVideoCached()
{
    EngineLog::Info("Vidlark OnFullScreenVideoCached  on main thread: ");
}

// Nothing to do with the ad here, since OnFullScreenVideoAdLoad is where it is stored and shown.
void An_FullScreenVideoAd::FullScreenVideoAdListener::OnFullScreenVideoCached(
    std::shared_ptr<engine::FullScreenVideoAd>)
{
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnAdShow()
{
    EngineLog::Info("Vidlark fullScreenVideoAd show  on main thread:");
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnAdVideoBarClick()
{
    EngineLog::Info("Vidlark fullScreenVideoAd bar click  on main thread: ");
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnAdClose()
{
    EngineLog::Info("Vidlark fullScreenVideoAd close  on main thread:");
    VideoAdManager* manager = VideoAdManager::Instance;
    if (!manager) {
        return;
    }
    // The result goes out before the ad is released. The callback may request another ad, which
    // empties this slot itself, hence the check that follows.
    manager->InvokeCallBack(isComplete);
    if (manager->fullScreenVideoAd) {
        manager->fullScreenVideoAd->Dispose();
        manager->fullScreenVideoAd.reset();
    }
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnVideoComplete()
{
    EngineLog::Info("Vidlark fullScreenVideoAd complete  on main thread: ");
    // Only remembered here and delivered by OnAdClose: completing and then closing reports true,
    // closing without completing reports false.
    isComplete = true;
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnVideoError()
{
    EngineLog::Info("Vidlark fullScreenVideoAd OnVideoError  on main thread:");
}

void An_FullScreenVideoAd::FullScreenAdInteractionListener::OnSkippedVideo()
{
    // Leaves isComplete as it is, so a video skipped before its end is reported as false on
    // closing.
    EngineLog::Info("Vidlark fullScreenVideoAd OnSkippedVideo  on main thread");
}

} // namespace Game
