// What the board asks of the play state while it runs; the play state implements it.
#pragma once

namespace Game::Level {

class IPlayState {
public:
    // Puts a lifted figure back on its column.
    virtual void ResetPlayerView() = 0;
    // A move is being carried out now; the board's history must not change under it.
    virtual bool IsMoveDispatching() const = 0;

protected:
    ~IPlayState() = default;
};

} // namespace Game::Level
