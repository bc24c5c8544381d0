// Plays the game through the headless driver's commands as a player would: taps on columns and button clicks,
// with the moves of the level solver. The same bot serves an in-process driver and a driver in a child process.
#pragma once

#include <board/Board.hpp>
#include <board/Move.hpp>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gs::soak {

// The bot met something it cannot play on; the message says what it saw.
class BotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelBot {
public:
    // One driver command in, its JSON result out.
    using Send = std::function<nlohmann::json(const std::string&)>;

    static constexpr const char* PlayFlow = "Game.States.GamePlayState";
    static constexpr const char* WaitFlow = "Game.States.GameWaitPlayState";
    static constexpr const char* CompleteFlow = "Game.States.GameLevelCompleteState";

    explicit LevelBot(Send send) : _send(std::move(send)) {}

    // Sends a command and fails with BotError when the driver refuses it.
    nlohmann::json Command(const std::string& line);
    nlohmann::json State() { return Command("state"); }
    // Runs frames (10 at a time) until the flow is `flow`; the last state record, or BotError after `maxFrames`.
    nlohmann::json WaitForFlow(const std::string& flow, int maxFrames);
    // From the first frames to the play state: waits for the start button and presses it.
    nlohmann::json StartLevel();
    // The shortest move list for the board on screen; the spare column holds `sparePillars` segments.
    std::vector<solver::Move> Solve(const nlohmann::json& state, int sparePillars);
    // Frames after a move's second tap: LandingFrames lets every figure land; fewer plays on while they fly.
    static constexpr int LandingFrames = 50;
    void SetDropFrames(int frames) { _dropFrames = frames; }
    // Lifts and drops by two column taps, then waits the drop frames.
    void Move(solver::Move move);
    // Plays the solver's moves to the end of the level and waits for the level-complete panel.
    nlohmann::json FinishLevel(int sparePillars = 0);
    // Presses the level-complete panel's close button and waits for the next level's play state.
    nlohmann::json CloseLevelComplete();

    // The driver's board as a solver board (normal columns hold 4, the spare one `sparePillars`).
    static solver::Board BoardOf(const nlohmann::json& state, int sparePillars);

private:
    Send _send;
    int _dropFrames = LandingFrames;
};

} // namespace gs::soak
