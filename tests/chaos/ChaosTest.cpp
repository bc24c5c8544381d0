// The chaos bot: random actions at random frame offsets (taps on columns and anywhere, every visible button, video
// outcomes, a video's answer in the same frame as a panel's Back, screen shapes, driver restarts, date changes,
// solver moves so levels get finished), with the board rules and the log checked after every command. Each run
// of actions plays in a child process; a fault, a sanitizer report, a crash or a hang fails the test with the
// seed and the shortest action list that still shows it.
//   GS_CHAOS_ACTIONS (default 2000) actions in all, GS_CHAOS_RUN (default 500) per child, GS_CHAOS_SEED (1),
//   GS_CHAOS_JOBS (1) children at once.
#include "ChaosAction.hpp"
#include "ChaosPlayer.hpp"
#include "ChildRun.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

using gs::chaos::ChaosAction;
using gs::chaos::ChaosStart;
using gs::chaos::ChildOutcome;

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atol(text) : fallback;
}

std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// The child's side: GS_CHAOS_CHILD names the folder holding start.txt and actions.txt.
TEST(ChaosChild, PlaysTheActionsOfItsFolder)
{
    const char* folderText = std::getenv("GS_CHAOS_CHILD");
    if (folderText == nullptr) {
        GTEST_SKIP() << "runs only as the chaos test's child";
    }
    const std::filesystem::path folder = folderText;
    ChaosStart start;
    std::ifstream(folder / "start.txt") >> start.seed >> start.level;
    std::ostringstream text;
    text << std::ifstream(folder / "actions.txt").rdbuf();
    const std::vector<ChaosAction> actions = ChaosAction::Split(text.str());
    std::filesystem::remove_all(folder / "data");

    std::ofstream commands(folder / "commands.txt");
    std::ofstream progress(folder / "progress.txt");
    gs::chaos::ChaosPlayer player(start, folder / "data", commands);
    std::size_t failedAt = 0;
    // Each action is marked as begun, so a crash names the action it died in.
    const std::string fault =
        player.Run(actions, failedAt, [&progress](std::size_t index) { progress << index << '\n'
                                                                                << std::flush; });
    if (!fault.empty()) {
        std::ofstream(folder / "fault.txt") << failedAt << '\n' << fault;
        std::_Exit(3);
    }
    std::ofstream(folder / "figures.json") << player.Figures().dump();
}

struct Trial {
    ChaosStart start;
    std::vector<ChaosAction> actions;
};

ChildOutcome Play(const Trial& trial, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "start.txt") << trial.start.seed << ' ' << trial.start.level << '\n';
    std::ofstream(folder / "actions.txt") << ChaosAction::Join(trial.actions);
    const auto silence = std::chrono::seconds(EnvNumber("GS_CHAOS_SILENCE", 120));
    return gs::chaos::RunChild(SelfPath(), {"--gtest_filter=ChaosChild.PlaysTheActionsOfItsFolder"}, folder, silence);
}

bool SameFault(const ChildOutcome& a, const ChildOutcome& b)
{
    return a.kind == b.kind;
}

// Delta debugging: drops ever smaller chunks of the actions while the same kind of fault remains.
Trial Shrink(Trial failing, const ChildOutcome& fault, const std::filesystem::path& folder, ChildOutcome& last)
{
    last = fault;
    if (failing.actions.size() > fault.at + 1) {
        failing.actions.resize(fault.at + 1);
    }
    long budget = EnvNumber("GS_CHAOS_SHRINK_RUNS", fault.kind == ChildOutcome::Kind::Hang ? 6 : 120);
    for (std::size_t chunk = std::max<std::size_t>(failing.actions.size() / 2, 1); budget > 0;) {
        bool dropped = false;
        for (std::size_t from = 0; from < failing.actions.size() && budget > 0;) {
            Trial candidate = failing;
            const auto begin = candidate.actions.begin() + static_cast<std::ptrdiff_t>(from);
            candidate.actions.erase(
                begin, begin + static_cast<std::ptrdiff_t>(std::min(chunk, candidate.actions.size() - from)));
            --budget;
            const ChildOutcome outcome = Play(candidate, folder);
            if (outcome.kind != ChildOutcome::Kind::Passed && SameFault(outcome, fault)) {
                failing = std::move(candidate);
                if (failing.actions.size() > outcome.at + 1) {
                    failing.actions.resize(outcome.at + 1);
                }
                last = outcome;
                dropped = true;
            } else {
                from += chunk;
            }
        }
        if (chunk == 1 && !dropped) {
            break;
        }
        chunk = std::max<std::size_t>(chunk / 2, 1);
    }
    return failing;
}

TEST(ChaosTest, RandomActionsAtRandomFramesBreakNoRule)
{
    if (std::getenv("GS_CHAOS_CHILD") != nullptr) {
        GTEST_SKIP() << "the child runs only its own actions";
    }
    const long total = EnvNumber("GS_CHAOS_ACTIONS", 2000);
    const long perRun = std::max(EnvNumber("GS_CHAOS_RUN", 500), 1L);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("GS_CHAOS_SEED", 1));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gs-chaos-" + std::to_string(::getpid()));

    // The runs are dealt first (each from its own seed), then played a few at once (GS_CHAOS_JOBS, default 1).
    std::vector<Trial> trials;
    for (long done = 0; done < total; done += perRun) {
        Trial trial;
        trial.start.seed = seed * 100003u + static_cast<std::uint32_t>(trials.size());
        std::mt19937 rng(trial.start.seed);
        // Half the runs start as a first start (the tutorial), the others somewhere in the level set.
        trial.start.level = rng() % 2 == 0 ? 0 : static_cast<int>(2 + rng() % 230);
        const long count = std::min(perRun, total - done);
        for (long i = 0; i < count; ++i) {
            trial.actions.push_back(ChaosAction::Random(rng));
        }
        trials.push_back(std::move(trial));
    }
    const std::size_t jobs = static_cast<std::size_t>(std::max(EnvNumber("GS_CHAOS_JOBS", 1), 1L));

    nlohmann::json sums = nlohmann::json::object();
    std::set<std::string> buttons;
    long played = 0;
    for (std::size_t first = 0; first < trials.size(); first += jobs) {
        const std::size_t last = std::min(first + jobs, trials.size());
        std::vector<std::future<ChildOutcome>> running;
        for (std::size_t k = first; k < last; ++k) {
            running.push_back(std::async(std::launch::async, [&trials, &folder, k] {
                return Play(trials[k], folder / ("run" + std::to_string(k)));
            }));
        }
        for (std::size_t k = first; k < last; ++k) {
            const ChildOutcome outcome = running[k - first].get();
            const Trial& trial = trials[k];
            if (outcome.kind != ChildOutcome::Kind::Passed) {
                for (std::size_t j = k + 1; j < last; ++j) {
                    running[j - first].wait();
                }
                ChildOutcome shrunk;
                const Trial shortest = Shrink(trial, outcome, folder / "shrink", shrunk);
                std::ostringstream report;
                report << ToString(outcome.kind) << " in run " << k << " (GS_CHAOS_SEED=" << seed << ", start seed "
                       << trial.start.seed << ", start level " << trial.start.level << ") at action " << outcome.at
                       << ": " << outcome.message << "\n\nshortest action list (" << shortest.actions.size() << " of "
                       << outcome.at + 1 << " actions) gives " << ToString(shrunk.kind) << ": " << shrunk.message
                       << "\nactions:\n"
                       << ChaosAction::Join(shortest.actions) << "\nthe driver commands it sent:\n"
                       << shrunk.commands;
                std::filesystem::remove_all(folder);
                FAIL() << report.str();
            }
            played += static_cast<long>(trial.actions.size());
            const nlohmann::json figures = nlohmann::json::parse(outcome.figures);
            for (const auto& [key, value] : figures.items()) {
                if (value.is_number()) {
                    sums[key] = sums.value(key, 0) + value.get<long>();
                }
            }
            for (const auto& path : figures["buttons"]) {
                buttons.insert(path.get<std::string>());
            }
        }
    }
    const std::size_t runs = trials.size();
    std::filesystem::remove_all(folder);
    std::cout << "chaos: " << played << " actions in " << runs << " runs (seed " << seed << "), " << sums.dump() << ", "
              << buttons.size() << " distinct buttons pressed, 0 faults\n";
}

} // namespace
