#include "game/ui/hud/gameplay/GamePlaySteps.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"

#include <engine/app/EngineLog.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/tween/TweenManager.hpp>

#include <stdexcept>
#include <utility>

namespace Game::UI::Hud::GamePlaySteps {

engine::TweenManager& Tweens()
{
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (tweens == nullptr) {
        throw std::logic_error("GamePlayHudMediator: no tween manager is running");
    }
    return *tweens;
}

engine::AssetLoader& Loader()
{
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        throw std::logic_error("GamePlayHudMediator: no asset loader is running");
    }
    return *loader;
}

void ReportClick(const Domain::GameModel& model, std::string_view clickType)
{
    ReportManager::Instance().ReportClickBehaivor(model.Level, model.IsFirstDayUser(), clickType);
}

void PlaySound(std::string_view name)
{
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio(name, false, true);
    }
}

void RequestRewardedVideo(std::function<void(bool)> callback)
{
    if (VideoAdManager::Instance == nullptr) {
        engine::EngineLog::Error("GamePlayHudMediator: no VideoAdManager in the scene for a rewarded video");
        return;
    }
    VideoAdManager::Instance->callBack = std::move(callback);
    VideoAdManager::Instance->LoadRewardAd();
}

void SaveAndNotify(Domain::GameModel& model)
{
    model.SetChanged();
    model.Save();
}

bool IsSpecialMode()
{
    return GameDataManager::Instance().GameModelType() == GameModelType::SpecialLevel;
}

} // namespace Game::UI::Hud::GamePlaySteps
