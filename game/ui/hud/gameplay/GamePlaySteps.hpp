// Small steps the in-level panel's flows share: services that must be running, sounds, videos and saving.
#pragma once

#include <functional>
#include <string_view>

#include "game/ui/hud/core/PanelSteps.hpp"

namespace Game {
struct VideoReward;
}
namespace engine {
class AssetLoader;
class Slider;
class TweenManager;
} // namespace engine

namespace Game::UI::Hud::GamePlaySteps {

engine::TweenManager& Tweens();
engine::AssetLoader& Loader();
using PanelSteps::ReportClick;
using PanelSteps::SaveAndNotify;
void PlaySound(std::string_view name);
// Asks for a rewarded video that names what it pays; the callback runs once, when the ad service answers.
void RequestRewardedVideo(const VideoReward& reward, std::function<void(bool)> callback);
// Moves the slider to `target` over `duration` seconds; the tween ends with the slider.
void TweenSlider(engine::Slider& slider, float target, float duration);
// The level on the board is the timed challenge.
bool IsSpecialMode();

} // namespace Game::UI::Hud::GamePlaySteps
