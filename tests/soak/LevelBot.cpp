/*
 * Drives a level through text commands and JSON replies. Each reply passes through one checked
 * call, except the close-button click, whose refusal is expected for a while. A state record is
 * turned into a solver board, the solver returns moves, and each move becomes two column taps
 * followed by a wait. Game time advances here only through "frames" commands, so every wait is a
 * bounded loop that steps frames and reads the state again. Failures surface as BotError carrying
 * the last reply or board.
 */
#include "LevelBot.hpp"

#include <board/Solver.hpp>

#include <algorithm>

namespace gs::soak {

nlohmann::json LevelBot::Command(const std::string& line)
{
    nlohmann::json result = _send(line);
    // A reply without an "ok" field counts as a refusal too.
    if (!result.value("ok", false)) {
        throw BotError("the driver refused \"" + line + "\": " + result.dump());
    }
    return result;
}

nlohmann::json LevelBot::WaitForFlow(const std::string& flow, int maxFrames)
{
    nlohmann::json state = State();
    // The state is tested before any frame runs, so a flow already reached costs nothing. With
    // maxFrames 120, twelve batches run and the state after the last one is still tested before
    // the throw. A missing "flow" reads as null and never matches.
    for (int frames = 0; state.value("flow", nlohmann::json()) != flow; frames += 10) {
        if (frames >= maxFrames) {
            throw BotError("still not in " + flow + " after " + std::to_string(maxFrames) + " frames: " + state.dump());
        }
        Command("frames 10");
        state = State();
    }
    return state;
}

nlohmann::json LevelBot::StartLevel()
{
    nlohmann::json state = WaitForFlow(WaitFlow, 600);
    Command("click startBtn");
    return WaitForFlow(PlayFlow, 120);
}

solver::Board LevelBot::BoardOf(const nlohmann::json& state, int sparePillars)
{
    solver::Board board;
    for (const auto& entry : state.at("columns")) {
        const int index = entry.at("index").get<int>();
        // Checked before the cast below, where a negative index would become a huge size.
        if (index < 0 || index >= solver::Solver::MaxColumns) {
            throw BotError("column index " + std::to_string(index) + " out of range: " + state.dump());
        }
        // Columns may arrive in any order or with gaps: index 3 on an empty board makes four
        // columns, and unlisted ones stay default.
        if (static_cast<int>(board.columns.size()) <= index) {
            board.columns.resize(static_cast<std::size_t>(index) + 1);
        }
        solver::Column& column = board.columns[static_cast<std::size_t>(index)];
        column.spare = entry.at("spare").get<bool>();
        column.capacity = column.spare ? sparePillars : solver::Column::MaxFigures;
        for (const auto& figure : entry.at("figures")) {
            column.figures.push_back(
                {static_cast<std::uint8_t>(figure.at("kind").get<int>()), figure.at("role") == "question"});
        }
    }
    return board;
}

std::vector<solver::Move> LevelBot::Solve(const nlohmann::json& state, int sparePillars)
{
    const solver::Board board = BoardOf(state, sparePillars);
    const solver::SolveResult result = solver::Solve(board);
    // Any status but Solvable throws, so callers never receive a move list that doesn't finish the
    // board.
    if (result.status != solver::SolveStatus::Solvable) {
        throw BotError("the solver finds no solution (" + std::string(solver::ToString(result.status)) + ") for " +
                       board.Describe());
    }
    return result.moves;
}

void LevelBot::Move(solver::Move move)
{
    Command("tap-column " + std::to_string(move.from));
    Command("frames 4");
    Command("tap-column " + std::to_string(move.to));
    // Three figures leave one a frame and each flight takes under 45 frames.
    Command("frames " + std::to_string(_dropFrames));
}

nlohmann::json LevelBot::FinishLevel(int sparePillars)
{
    nlohmann::json state = State();
    // Kept only for the failure message, which should show the board the solution was made for.
    const solver::Board board = BoardOf(state, sparePillars);
    int done = 0;
    for (const solver::Move& move : Solve(state, sparePillars)) {
        const int depth = state.value("undoDepth", 0);
        const nlohmann::json columns = state["columns"];
        Move(move);
        // With short drops figures may still be flying, so no state is read between moves; a lost
        // move shows up only when the final wait runs out.
        if (_dropFrames < LandingFrames) {
            continue;
        }
        state = State();
        ++done;
        const bool landed = _dropFrames >= LandingFrames;
        // The tutorial's move on the first level records no step: the board itself shows it happened.
        const bool moved = state.value("undoDepth", 0) == depth + 1 ||
                           (state.value("undoDepth", 0) == depth && state["columns"] != columns);
        // The last move may already have left the play flow, so an unchanged board counts as a
        // failure only while play goes on.
        if (landed && !moved && state.value("flow", "") == PlayFlow) {
            throw BotError("move " + std::to_string(done) + " (" + std::to_string(move.from) + ">" +
                           std::to_string(move.to) + ") of the solution for " + board.Describe() +
                           " did not happen: " + state.dump());
        }
    }
    return WaitForFlow(CompleteFlow, 300);
}

nlohmann::json LevelBot::CloseLevelComplete()
{
    // The button appears once the panel's entry tween ran.
    for (int frames = 0;; frames += 10) {
        // Sent past Command, because a refusal here means trying again ten frames later.
        const nlohmann::json clicked = _send("click closeBtn");
        if (clicked.value("ok", false)) {
            break;
        }
        if (frames >= 300) {
            throw BotError("the level-complete close button never took a click: " + clicked.dump());
        }
        Command("frames 10");
    }
    nlohmann::json state = WaitForFlow(PlayFlow, 600);
    // The panel stays over the next board until its last coin lands, and takes the taps meant for the board.
    for (int frames = 0; state.at("panels") != nlohmann::json::array({"GamePlayHudView"}); frames += 10) {
        if (frames >= 600) {
            throw BotError("the level-complete panel never closed: " + state.dump());
        }
        Command("frames 10");
        state = State();
    }
    return state;
}

} // namespace gs::soak
