// When a front runs its next frame. While something moves, waits a frame count or is searched, the frame loop's
// deadline is already due and frames come at the frame rate; when nothing asked for one sooner, the front sleeps
// until the loop's deadline (a timer, a task's wake time, a clock on screen) or until input wakes it. A limit keeps
// a frame coming now and then for anything that watches the time without saying when it needs its frame.
#pragma once

namespace gs::app {

class IdlePacing {
public:
    // Longest sleep while the game is on screen, and while nothing of it is seen (minimised, hidden).
    static constexpr double ShownLimitSeconds = 0.5;
    static constexpr double HeldLimitSeconds = 5.0;

    // The clock time the next frame runs at, all in the loop's clock seconds: `frameDue` when the frame rate next
    // allows a frame, `deadline` the loop's NextDeadline(), `lastFrame` when the last frame ran. Never before
    // frameDue; a front whose display paces it (the browser's animation frames) passes the present as frameDue and
    // skips the frame while the result lies ahead.
    static double WakeTime(double frameDue, double deadline, double lastFrame, bool held);
};

} // namespace gs::app
