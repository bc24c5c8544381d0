/*
 * Turns each text action into driver commands and stops at the first fault. Run starts the driver
 * and hands the actions one by one to Perform, which picks concrete targets from the game as it
 * stands and passes each resulting command to Send and then to Audit. A render hook runs
 * CheckFrame while a command executes; it can only store its finding in _frameFault, which the
 * next Audit reports. An empty string means no fault throughout. Screen size, date and restart
 * count live in fields, so a restarted driver can be set up again from them.
 */
#include "ChaosPlayer.hpp"

#include "Driver.hpp"
#include "LevelBot.hpp"
#include "ModalAudit.hpp"
#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"

#include "GameReport.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace gs::chaos {

namespace {

// The shortest node path the driver's click finds this button by.
std::string PathOf(engine::Button& button)
{
    // Tries the bare name first, then puts one parent at a time in front, so two buttons of the
    // same name are told apart by their parents. Comparing the found pointer with this button
    // matters, since a path may resolve to another one. Empty when even the path from the root
    // does not lead here; VisibleButtons then leaves the button out.
    engine::Node& node = button.GetNode();
    if (engine::EventSystem::FindButton(node.Name()) == &button) {
        return node.Name();
    }
    std::string rest = node.Name();
    for (engine::Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        const std::string path = above->Name() + "/" + rest;
        if (engine::EventSystem::FindButton(path) == &button) {
            return path;
        }
        rest = above->Name() + "/" + rest;
    }
    return {};
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values, which non-ASCII names can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

Game::Managers::GameManager* GameManagerOf(engine::World& world)
{
    // Each step may yield null while the game is starting or torn down; callers must test the
    // result, and Audit skips the board rules on null.
    auto* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    return context != nullptr ? context->Get<Game::Managers::GameManager>() : nullptr;
}

} // namespace

const std::map<std::string, std::string>& ChaosPlayer::AllowedErrors()
{
    // Keyed by the whole text of the log line, which Audit looks up exactly, so a partial match
    // does not excuse an error. While the map is empty, every error or exception line is a fault.
    static const std::map<std::string, std::string> allowed = {};
    return allowed;
}

// commandLog is kept by reference and must outlive the player. No driver exists until Run calls
// StartDriver.
ChaosPlayer::ChaosPlayer(ChaosStart start, std::filesystem::path data, std::ofstream& commandLog)
    : _start(start), _data(std::move(data)), _commandLog(commandLog)
{
}

// Defined here, where cli::Driver is a complete type; the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
ChaosPlayer::~ChaosPlayer() = default;

nlohmann::json ChaosPlayer::Send(const std::string& line)
{
    // The line is written and flushed before it executes, so a command that crashes the process is
    // the last one in the log. Needs a live driver, and throws when the answer is not JSON.
    ++_commands;
    _commandLog << line << '\n' << std::flush;
    const std::string result = _driver->Execute(line);
    return nlohmann::json::parse(result);
}

void ChaosPlayer::StartDriver()
{
    // Also used by the restart action, with the same data folder and the current screen and date.
    // The seed grows by the restart count: start seed 7 gives 9 after two restarts. The start
    // level is set on the first start only, so later starts go on from what the data folder holds.
    _driver = std::make_unique<cli::Driver>(GS_CONTENT_DIR);
    Send("set screen " + std::to_string(_width) + "x" + std::to_string(_height));
    Send("set data-dir " + _data.string());
    Send("set seed " + std::to_string(_start.seed + static_cast<std::uint32_t>(_restarts)));
    Send("set date " + _date);
    if (_start.level > 0 && _restarts == 0) {
        Send("set level " + std::to_string(_start.level));
    }
    // This frame runs before the hook is attached, so CheckFrame sees the start from the following
    // 29 frames on.
    Send("frames 1");
    // The driver's frame loop goes with the driver: a restart hooks the new one.
    engine::FrameLoop::Require().AddHook(engine::FramePhase::Render, [this] { CheckFrame(); });
    Send("frames 29");
}

void ChaosPlayer::CheckFrame()
{
    // Frames are counted across restarts and even after a fault, but the checks stop at the first
    // fault so that its frame number and text are kept.
    ++_framesChecked;
    if (!_frameFault.empty() || !_driver || _driver->GetRuntime() == nullptr) {
        return;
    }
    engine::World& world = _driver->GetRuntime()->World();
    auto* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    std::string fault;
    // Early frames may have a context without the HudManager; the panel check is left out then,
    // while the tap-through check below still runs.
    if (context != nullptr && context->Has(typeid(Game::Managers::HudManager))) {
        fault = soak::ModalAudit::PanelOpenTwice(*context->Get<Game::Managers::HudManager>());
    }
    if (fault.empty()) {
        fault = soak::ModalAudit::TapThrough(world);
    }
    if (!fault.empty()) {
        _frameFault = "frame " + std::to_string(_framesChecked) + ": " + fault;
    }
}

std::string ChaosPlayer::Run(const std::vector<ChaosAction>& actions, std::size_t& failedAt,
                             const std::function<void(std::size_t)>& begun)
{
    // failedAt is written only on a fault, and a fault of the start itself is reported as action
    // 0. After a fault the driver stays alive until the player is destroyed; only a full run quits
    // and drops it.
    StartDriver();
    if (std::string fault = Audit("the start"); !fault.empty()) {
        failedAt = 0;
        return fault;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        begun(i);
        if (std::string fault = Perform(actions[i]); !fault.empty()) {
            failedAt = i;
            return fault;
        }
    }
    Send("quit");
    _driver.reset();
    return {};
}

std::vector<std::string> ChaosPlayer::VisibleButtons() const
{
    std::vector<std::string> paths;
    engine::World& world = _driver->GetRuntime()->World();
    // The driver's click skips the hit test: while a pop-up or panel is open only the buttons a finger reaches
    // (the hit test at their centre lands on them) are pressed: the top modal's own (the frame checks hold every
    // modal to that).
    const std::vector<engine::Node*> modals = soak::ModalAudit::OpenModals(world);
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        if (!modals.empty() && !soak::ModalAudit::Reachable(*button)) {
            continue;
        }
        if (button->interactable && button->IsActiveAndEnabled() && button->GetNode().ActiveInHierarchy()) {
            if (std::string path = PathOf(*button); !path.empty()) {
                paths.push_back(std::move(path));
            }
        }
    }
    // Perform picks buttons by index, so the order must not depend on how the world lists its
    // objects; sorted, unique paths let the same number pick the same button on replay.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string ChaosPlayer::Solve(int moves)
{
    // Plays at most `moves` steps of a fresh solver plan, auditing after both taps and the wait of
    // each step. Outside the play flow it does nothing and returns empty, which counts as a pass.
    const nlohmann::json state = Send("state");
    if (!state.value("ok", false) || state.value("flow", nlohmann::json()) != soak::LevelBot::PlayFlow) {
        return {};
    }
    // Putting a figure back uses up the whole action: no solver move follows until the next solve
    // action plans from a new state.
    if (!state["lifted"].is_null()) {
        // Put the figure in hand back first; the solver sees only the columns.
        if (state["lifted"]["from"].is_number_integer()) {
            Send("tap-column " + std::to_string(state["lifted"]["from"].get<int>()));
            return Audit("a figure put back");
        }
        return {};
    }
    int spare = 0;
    if (engine::Node* board = app::GameReport::Board()) {
        for (auto* column : board->GetComponentsInChildren<Game::Level::ColumnController>()) {
            if (column->columnState == Game::Level::EColumnState::Spare) {
                spare = static_cast<int>(column->pillars.size());
            }
        }
    }
    std::vector<solver::Move> plan;
    try {
        soak::LevelBot bot([this](const std::string& line) { return Send(line); });
        plan = bot.Solve(state, std::min(spare, 4));
    } catch (const std::exception&) {
        return {}; // A board the solver cannot finish (a lost position): the random actions go on.
    }
    for (std::size_t m = 0; m < plan.size() && static_cast<int>(m) < moves; ++m) {
        ++_moves;
        for (const std::string& line : {"tap-column " + std::to_string(plan[m].from),
                                        "tap-column " + std::to_string(plan[m].to), std::string("frames 3")}) {
            Send(line);
            if (std::string fault = Audit(line); !fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

std::string ChaosPlayer::Perform(const ChaosAction& action)
{
    // Most verbs only fill `lines`, which the loop at the end sends and audits. solve and restart
    // return on their own, and race sends its opening click before the shared loop. A missing
    // number reads as 0.
    std::istringstream in(action.text);
    std::string verb;
    in >> verb;
    std::vector<std::string> lines;
    if (verb == "frames") {
        int frames = 0;
        in >> frames;
        lines.push_back("frames " + std::to_string(frames));
    } else if (verb == "column") {
        int r = 0;
        in >> r;
        const nlohmann::json state = Send("state");
        // With 5 columns, r = 17 gives 17 % 6 = 5, one past the last column, while r = 16 gives 4.
        // Without columns the modulus is 1, so column 0 is tapped.
        const int columns = state.contains("columns") ? static_cast<int>(state["columns"].size()) : 0;
        // One in (columns + 1) is a column the board does not have.
        lines.push_back("tap-column " + std::to_string(r % (columns + 1)));
    } else if (verb == "tap") {
        double fx = 0;
        double fy = 0;
        in >> fx >> fy;
        // The coordinates are fractions of the current screen, so an action keeps its meaning
        // after a resize: 0.5 and 0.25 on 1080x2340 become 540 and 585.
        lines.push_back("tap " + std::to_string(static_cast<int>(fx * _width)) + " " +
                        std::to_string(static_cast<int>(fy * _height)));
    } else if (verb == "button" || verb == "race") {
        int r = 0;
        std::string outcome;
        in >> r >> outcome;
        std::vector<std::string> buttons = VisibleButtons();
        if (verb == "race") {
            // The answer of a video and a panel's Back or close in the same frame: first a button that may ask
            // for a video, a few frames for it to come up, then both at once.
            ++_races;
            // Every other race asks through a button whose name speaks of an ad (the skin shop's coin video, the
            // aids' refills), the others through any button.
            std::vector<std::string> askers;
            for (const std::string& path : buttons) {
                // The test covers the whole path, parents included. For an odd r the list stays
                // empty and all visible buttons serve as askers.
                if (r % 2 == 0 && Lower(path).find("ad") != std::string::npos) {
                    askers.push_back(path);
                }
            }
            if (askers.empty()) {
                askers = buttons;
            }
            if (!askers.empty()) {
                // One number drives every choice of the race. With r = 8 and two askers, 8 / 3 = 2
                // and 2 % 2 = 0 take the first, 8 % 5 waits 3 frames, and 8 modulo the number of
                // leaving buttons picks the last click.
                const std::string& asking = askers[static_cast<std::size_t>(r / 3) % askers.size()];
                _buttonsPressed.insert(asking);
                for (const std::string& line : {"click " + asking, "frames " + std::to_string(r % 5)}) {
                    Send(line);
                    if (std::string fault = Audit(line); !fault.empty()) {
                        return fault;
                    }
                }
                // The click and the wait may have opened or closed a panel, so the earlier list no
                // longer tells what can be pressed.
                buttons = VisibleButtons();
            }
            // The answer is queued before the click, with no frames command between them, which
            // keeps the two in one frame.
            lines.push_back("ad " + outcome);
            std::vector<std::string> leaving;
            for (const std::string& path : buttons) {
                const std::string lower = Lower(path);
                if (lower.find("back") != std::string::npos || lower.find("close") != std::string::npos) {
                    leaving.push_back(path);
                }
            }
            if (!leaving.empty()) {
                buttons = std::move(leaving);
            }
        }
        if (!buttons.empty()) {
            const std::string& path = buttons[static_cast<std::size_t>(r) % buttons.size()];
            _buttonsPressed.insert(path);
            lines.push_back("click " + path);
        }
    } else if (verb == "solve") {
        int moves = 0;
        in >> moves;
        return Solve(moves);
    } else if (verb == "ad") {
        std::string outcome;
        in >> outcome;
        lines.push_back("ad " + outcome);
    } else if (verb == "screen") {
        in >> _width >> _height;
        // The size read above stays in the fields, where later taps scale by it and a restart sets
        // it again.
        ++_resizes;
        lines.push_back("set screen " + std::to_string(_width) + "x" + std::to_string(_height));
    } else if (verb == "date") {
        std::string date;
        in >> date;
        ++_dates;
        lines.push_back("set date " + date);
        // Other dates still reach the driver once, but are not kept, so a restart goes back to the
        // last date that passed this test.
        if (date.rfind("202", 0) == 0 && date != "2026-02-31") {
            _date = date;
        }
    } else if (verb == "settings") {
        lines.push_back("set show GamePlayHudView/settingsButton");
    } else if (verb == "restart") {
        Send("quit");
        _commandLog << "restart\n";
        _driver.reset();
        // Must be raised before StartDriver, which derives the seed from it and uses it to leave
        // out the start level. The "restart" line written above is a marker in the log, not a
        // driver command.
        ++_restarts;
        StartDriver();
        return Audit("a restart");
    } else {
        return "unknown chaos action \"" + action.text + "\"";
    }
    for (const std::string& line : lines) {
        const nlohmann::json result = Send(line);
        // Only answers the driver accepted count as videos; an answer it turned down is still
        // audited like any other command.
        if (line.rfind("ad ", 0) == 0 && result.value("ok", false)) {
            ++_videos;
        }
        if (std::string fault = Audit(line); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

std::string ChaosPlayer::Audit(const std::string& line)
{
    // Checks run from frame fault to log to board rules, and the first finding is returned; `line`
    // only labels the message. The log and state queries go through Send, so they count as
    // commands too, but they are not audited themselves.
    if (!_frameFault.empty()) {
        return "after \"" + line + "\": " + _frameFault;
    }
    const nlohmann::json log = Send("log");
    for (const auto& entry : log["lines"]) {
        const std::string level = entry.value("level", "");
        const std::string text = entry.value("text", "");
        if (level != "error" && level != "exception") {
            continue;
        }
        if (AllowedErrors().contains(text)) {
            ++_allowedErrors;
            continue;
        }
        return "after \"" + line + "\": " + level + " line: " + text;
    }
    engine::World& world = _driver->GetRuntime()->World();
    const nlohmann::json state = Send("state");
    const std::string flow = state.value("flow", nlohmann::json()).is_string() ? state["flow"].get<std::string>() : "";
    // Counts the change into the complete flow, not each audit that sees it: play, complete,
    // complete, play, complete makes two levels.
    if (flow == soak::LevelBot::CompleteFlow && _lastFlow != flow) {
        ++_levelsCompleted;
    }
    _lastFlow = flow;

    const Game::Level::LevelView* board = nullptr;
    if (engine::Node* node = app::GameReport::Board()) {
        board = node->GetComponent<Game::Level::LevelView>();
    }
    const Game::Level::PlayerView* lifted = nullptr;
    const Game::Level::ColumnController* from = nullptr;
    Game::Managers::GameManager* manager = GameManagerOf(world);
    if (manager == nullptr) {
        return {}; // No game is running (starting, or torn down by the developer reset): no board to hold to rules.
    }
    if (manager->Player != nullptr && manager->Player->View != nullptr) {
        lifted = manager->Player->View;
        from = manager->PreColumn.Get();
    }
    // The history matches the lists only between moves: a move or a step back in progress updates them figure by
    // figure.
    bool settled = flow == soak::LevelBot::PlayFlow && board != nullptr && !board->IsReplaying();
    // In any state other than GamePlayState the cast gives null, and settled keeps the value from
    // the flow and the replay test.
    if (Game::GameLanch* lanch = Game::GameLanch::Instance(); lanch != nullptr && lanch->StateManager() != nullptr) {
        if (auto* play = dynamic_cast<Game::States::GamePlayState*>(lanch->StateManager()->Current())) {
            settled = settled && !play->IsMoveDispatching();
        }
    }
    if (std::string fault = _audit.Check(board, lifted, from, settled); !fault.empty()) {
        return "after \"" + line + "\": board: " + fault;
    }
    return {};
}

nlohmann::json ChaosPlayer::Figures() const
{
    // Needs no driver, so it works after Run has dropped it. The parent test adds up every numeric
    // entry over its runs and merges "buttons" as a list, so a new count is summed without further
    // code there.
    return {{"commands", _commands},
            {"boardChecks", _audit.Checks()},
            {"framesChecked", _framesChecked},
            {"levelsCompleted", _levelsCompleted},
            {"solverMoves", _moves},
            {"restarts", _restarts},
            {"videoAnswers", _videos},
            {"races", _races},
            {"resizes", _resizes},
            {"dates", _dates},
            {"allowedErrors", _allowedErrors},
            {"buttons", std::vector<std::string>(_buttonsPressed.begin(), _buttonsPressed.end())}};
}

} // namespace gs::chaos
