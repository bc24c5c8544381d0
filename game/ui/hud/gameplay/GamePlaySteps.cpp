/*
 * Gives the in-level panel's flows thin helpers over engine and game singletons. The tween and
 * asset services are required to be running, while sounds and videos tolerate a missing manager,
 * so a scene without one still runs.
 */
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/audio/AudioManager.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Slider.hpp>

#include <utility>

namespace Game::UI::Hud::GamePlaySteps {

engine::TweenManager& Tweens()
{
    return engine::TweenManager::Require();
}

engine::AssetLoader& Loader()
{
    return engine::AssetLoader::Require();
}

void PlaySound(std::string_view name)
{
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio(name, false, true);
    }
}

void RequestRewardedVideo(const VideoReward& reward, std::function<void(bool)> callback)
{
    // With no manager the request is logged and dropped, and the callback is not called.
    if (VideoAdManager::Instance == nullptr) {
        engine::EngineLog::Error("GamePlayHudMediator: no VideoAdManager in the scene for a rewarded video");
        return;
    }
    // The manager has one callback slot, so a new request replaces the callback of the one before.
    // It is filled ahead of the load, to be in place whenever the answer comes.
    VideoAdManager::Instance->callBack = std::move(callback);
    VideoAdManager::Instance->LoadRewardAd(reward);
}

void TweenSlider(engine::Slider& slider, float target, float duration)
{
    // Both lambdas reach the slider through a handle: a step that runs after the slider is gone
    // reads 0 and writes nothing.
    engine::Handle<engine::Slider> handle(&slider);
    Tweens()
        .Float([handle] { return handle.Get() != nullptr ? handle.Get()->Value() : 0.0f; },
               [handle](float value) {
                   if (engine::Slider* s = handle.Get()) {
                       s->SetValue(value);
                   }
               },
               target, duration)
        .SetTarget(slider.GetNode().GetHandle());
}

bool IsSpecialMode()
{
    return GameDataManager::Instance().GameModelType() == GameModelType::SpecialLevel;
}

} // namespace Game::UI::Hud::GamePlaySteps
