// Holds the game still while it cannot be seen (a hidden tab, a minimised or unfocused window, a locked phone):
// game and engine time scale 0, which stops tweens and the challenge clock, and the sound output suspended.
// Resuming puts back the scales that were in force after one more still frame, so the time spent hidden never
// reaches the game as one long frame.
#pragma once

namespace gs::app {

class Runtime;

class GamePause {
public:
    explicit GamePause(Runtime& runtime) : _runtime(runtime) {}
    ~GamePause();
    GamePause(const GamePause&) = delete;
    GamePause& operator=(const GamePause&) = delete;

    // Either call may repeat; only a change of state acts.
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }

private:
    void RestoreScales();
    void CancelRestore();

    Runtime& _runtime;
    int _restoreHook = 0;
    bool _paused = false;
    double _loopScale = 1.0;
    float _gameScale = 1.0f;
    // The game's timer may come into being while paused; it is then left running at its own scale.
    bool _gameScaled = false;
};

} // namespace gs::app
