// Runs a list of chaos actions on an in-process headless driver and checks the game after every command it sends:
// the board rules, and no error or exception line in the log unless the allow-list has it.
#pragma once

#include "BoardAudit.hpp"
#include "ChaosAction.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gs::cli {
class Driver;
}

namespace gs::chaos {

struct ChaosStart {
    std::uint32_t seed = 1;
    int level = 0; // 0: a first start
};

class ChaosPlayer {
public:
    // commandLog receives every driver command sent, one a line, as it is sent (it survives a crash).
    ChaosPlayer(ChaosStart start, std::filesystem::path data, std::ofstream& commandLog);
    ~ChaosPlayer();

    // Runs the actions until one breaks a rule; the broken rule, or an empty string. failedAt: the action's index.
    // begun runs before each action with its index.
    std::string Run(const std::vector<ChaosAction>& actions, std::size_t& failedAt,
                    const std::function<void(std::size_t)>& begun);
    nlohmann::json Figures() const;

    // Error and exception lines the game writes on purpose for what the bot does, each with its reason.
    static const std::map<std::string, std::string>& AllowedErrors();

private:
    nlohmann::json Send(const std::string& line);
    void StartDriver();
    // Executes one action; the broken rule or an empty string.
    std::string Perform(const ChaosAction& action);
    std::string Audit(const std::string& line);
    std::vector<std::string> VisibleButtons() const;
    std::string Solve(int moves);
    // Every frame: each panel open at most once, and an open modal takes every tap. The first fault is kept.
    void CheckFrame();

    ChaosStart _start;
    std::filesystem::path _data;
    std::ofstream& _commandLog;
    std::unique_ptr<cli::Driver> _driver;
    BoardAudit _audit;
    std::string _date = "2026-03-01";
    int _width = 1080;
    int _height = 2340;
    std::string _lastFlow;
    std::string _frameFault;
    long long _framesChecked = 0;

    int _commands = 0;
    int _levelsCompleted = 0;
    int _restarts = 0;
    int _videos = 0;
    int _races = 0;
    int _resizes = 0;
    int _dates = 0;
    int _moves = 0;
    int _allowedErrors = 0;
    std::set<std::string> _buttonsPressed;
};

} // namespace gs::chaos
