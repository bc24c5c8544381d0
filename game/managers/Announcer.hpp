// What a screen reader says about the game: short Chinese lines for the level, each lift and move, reveals, a
// column completed, the no-way-forward notice and a level won. The game raises them as the event
// `AccessEvent_Announce`; the run's Announcer logs each one and keeps the latest for a front that speaks them
// (the browser page writes them to its live region).
#pragma once

#include <engine/core/Object.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Managers {

class Announcer final : public engine::Object {
public:
    // Lines nobody has taken beyond this many drop the oldest: a reader that fell behind hears the latest.
    static constexpr std::size_t MaxWaiting = 16;
    static constexpr std::string_view LogPrefix = "Announcement: ";

    // Listens to the event center until destroyed.
    Announcer();
    ~Announcer() override;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Raises a line through the event center, for whichever Announcer listens (none in tests that wire by hand).
    static void Raise(std::string line);

    // Logs the line and keeps it until taken; an empty line is ignored.
    void Announce(std::string line);
    // The lines kept since the last call, oldest first.
    std::vector<std::string> Take();

    // Columns are numbered from 1 for the player, from the board's column index.
    static std::string LevelStarted(int level, int columns);
    static std::string ChallengeStarted(int columns);
    static std::string Lifted(int column, int figures);
    static std::string Moved(int from, int to);
    static std::string PutBack(int column);
    static std::string Refused(int target, int back);
    static std::string Revealed(int column, int figures);
    static std::string ColumnCompleted(int column);
    static std::string_view SteppedBack() { return "后退了一步"; }
    static std::string SpareGrown(int segments);
    static std::string LevelComplete(int level, int reward);
    static std::string ChallengeComplete(int reward);
    static std::string_view ChallengeTimeUp() { return "时间到，挑战没有完成"; }

private:
    std::deque<std::string> _waiting;
};

} // namespace Game::Managers
