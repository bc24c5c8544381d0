// Short vibrations the player feels on a completed column, a completed level and a refused move; none while the
// vibration setting is off or where the device has no motor.
#pragma once

namespace Game::Domain {
class GameModel;
}

namespace Game::Managers {

class Vibrator {
public:
    static constexpr int ColumnCompleteMs = 40;
    static constexpr int LevelCompleteMs = 120;
    static constexpr int RefusedMoveMs = 25;

    static void Vibrate(const Domain::GameModel& model, int milliseconds);
};

} // namespace Game::Managers
