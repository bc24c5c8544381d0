// Small steps the in-level panel's flows share: services that must be running, sounds, videos and saving.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class AssetLoader;
class TweenManager;
} // namespace engine
namespace Game::Domain {
class GameModel;
}

namespace Game::UI::Hud::GamePlaySteps {

engine::TweenManager& Tweens();
engine::AssetLoader& Loader();
void ReportClick(const Domain::GameModel& model, std::string_view clickType);
void PlaySound(std::string_view name);
// Asks for a rewarded video; the callback runs once, when the ad service answers.
void RequestRewardedVideo(std::function<void(bool)> callback);
void SaveAndNotify(Domain::GameModel& model);
// The level on the board is the timed challenge.
bool IsSpecialMode();

} // namespace Game::UI::Hud::GamePlaySteps
