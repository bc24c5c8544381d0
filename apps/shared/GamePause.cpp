/*
 * Stops and restarts two separate clocks, the engine loop's time scale and the game timer's, with
 * the sound suspended alongside. Pause saves both scales and sets them to 0. Resume turns the
 * sound on at once but leaves the scales to a Render hook, which removes itself when it runs. A
 * non-zero _restoreHook therefore means that the saved scales have not been put back yet.
 */
#include "GamePause.hpp"

#include "Runtime.hpp"
#include "game/GameStartBehaviour.hpp"
#include "game/core/Timer.hpp"

#include <engine/audio/AudioSystem.hpp>
#include <engine/base/EngineLog.hpp>

namespace gs::app {

namespace {

Game::Core::Timer* GameTimer(engine::World& world)
{
    auto* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
    return startUp != nullptr ? startUp->GetTimer() : nullptr;
}

} // namespace

GamePause::~GamePause()
{
    // The hook's lambda holds this object, so it must leave the loop before the object dies; the
    // runtime must still exist here.
    CancelRestore();
}

void GamePause::Pause()
{
    if (_paused) {
        return;
    }
    _paused = true;
    _runtime.Audio().SetSuspended(true);
    engine::EngineLog::Info("game paused while hidden");
    if (_restoreHook != 0) {
        // Hidden again before the scales came back: they are still 0 and the saved ones still hold.
        CancelRestore();
        return;
    }
    _loopScale = _runtime.Loop().TimeScale();
    _runtime.Loop().SetTimeScale(0.0);
    // Cleared first, so a value from an earlier pause cannot make RestoreScales apply an old game
    // scale.
    _gameScaled = false;
    if (Game::Core::Timer* timer = GameTimer(_runtime.World())) {
        _gameScale = timer->TimeScale();
        timer->SetTimeScale(0.0f);
        _gameScaled = true;
    }
}

void GamePause::Resume()
{
    if (!_paused) {
        return;
    }
    _paused = false;
    _runtime.Audio().SetSuspended(false);
    engine::EngineLog::Info("game resumed");
    // The next frame still runs at scale 0: its length is the time spent hidden.
    _restoreHook = _runtime.Loop().AddHook(engine::FramePhase::Render, [this] { RestoreScales(); });
}

void GamePause::RestoreScales()
{
    CancelRestore();
    _runtime.Loop().SetTimeScale(_loopScale);
    if (Game::Core::Timer* timer = GameTimer(_runtime.World()); timer != nullptr && _gameScaled) {
        timer->SetTimeScale(_gameScale);
    }
}

void GamePause::CancelRestore()
{
    if (_restoreHook != 0) {
        _runtime.Loop().RemoveHook(_restoreHook);
        _restoreHook = 0;
    }
}

} // namespace gs::app
