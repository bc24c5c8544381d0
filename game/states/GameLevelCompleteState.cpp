#include "game/states/GameLevelCompleteState.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelBoardStore.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/Vibrator.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/time/Clock.hpp>
#include <engine/tween/TweenManager.hpp>

#include <cmath>
#include <limits>

namespace Game::States {

void GameLevelCompleteState::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&GameLevelCompleteState::_screen, &GameLevelCompleteState::_gameManager,
              &GameLevelCompleteState::_levelView, &GameLevelCompleteState::_config>();
}

// Level 1 gives 16 x 1 = 16, level 2 gives 18.4 and so 18, level 3 gives 21.16 and so 21.
int GameLevelCompleteState::GetCashLvl(int currentLvl)
{
    // The power is rounded to single precision before the multiply, as the value was always computed.
    const float power =
        static_cast<float>(std::pow(static_cast<double>(_multiplyer), static_cast<double>(currentLvl) - 1.0));
    const float cost = static_cast<float>(_startCost) * power;
    // Past level 134 the value no longer fits an int; converting it would be undefined.
    if (!(cost < static_cast<float>(std::numeric_limits<int>::max()))) {
        // The negated test also sends infinity and NaN here. As a float the int maximum rounds up
        // to 2147483648, so the strict comparison is needed to keep that value out of the cast.
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(cost);
}

void GameLevelCompleteState::Initialize()
{
    Domain::GameModel& model = *_gameManager->Model;
    model.CashLvl = GetCashLvl(model.Level);

    ReportManager& reports = ReportManager::Instance();
    reports.ReportLevelProgress(model.Level, model.Cash);
    reports.ReportPassNum(model.Cash, model.LevelPassNum);

    GameDataManager& data = GameDataManager::Instance();
    // A finished level opens afresh, never on its solved board.
    if (data.GameModelType() == ::GameModelType::Level) {
        Level::LevelBoardStore::Forget();
    }
    data.CurLevelEndTime = static_cast<int>(engine::Clock::Current().RealtimeSinceStartup());
    reports.ReportPlayerBehavior(model.Level, data.RestartCount, data.StepBackClickCount, data.AddPillarClickCount,
                                 model.IsFirstDayUser());

    // The menu (and its skin shop) opened while the winning move was still landing closes: the won level is shown,
    // and no way back from the menu may bring the finished level's panel up again.
    if (_screen->IsSinglePanelOpen()) {
        _screen->HideSinglePanel();
        if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
            cameras->ChangeCameraCullingMask(Camera::CameraMaskType::Everthing);
        }
    }

    // A level solved around the tutorial must not leave its hand pointing over the panel.
    _screen->FinishGuide();

    // Reduced motion: no bursts.
    const bool bursts = Domain::AccessibilitySettings::DurationScale() > 0.0f;
    for (Level::ColumnController* column : _levelView->Columns()) {
        engine::ParticleEffect* particles = column != nullptr && bursts ? column->Particles() : nullptr;
        if (particles != nullptr) {
            particles->Play();
        }
    }
    _screen->PlayCelebration(_levelView->GetNode().GetWorld());

    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (tweens == nullptr) {
        OnComplete();
        return;
    }
    _tween = tweens->Float([this] { return _progress; }, [this](float value) { _progress = value; }, _particlesDuration,
                           _particlesDuration);
    _tween.OnComplete([this] { OnComplete(); });
}

void GameLevelCompleteState::OnComplete()
{
    Domain::GameModel& model = *_gameManager->Model;
    Domain::Counters::Add(model.levelCompleteNum, 1);
    if (model.levelCompleteNum % 5 == 0) {
        Domain::Counters::Add(model.saveGiftNum, 1);
        model.levelCompleteNum -= 5;
    }
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio("LevelFinish", false, true);
    }
    Managers::Vibrator::Vibrate(model, Managers::Vibrator::LevelCompleteMs);
    _screen->ShowLevelComplete();
}

void GameLevelCompleteState::Dispose()
{
    // Left before the particle time ran out (the run ending): the panel must not open afterwards.
    _tween.Kill();
    // Uses the same name as the play call in OnComplete, and runs even when that stage was never
    // reached.
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->StopAudio("LevelFinish");
    }
}

} // namespace Game::States
