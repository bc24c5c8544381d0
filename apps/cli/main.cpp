// glimmerstack-cli: the game headless, driven by a script file or standard input.
#include "Driver.hpp"

#include <engine/base/EngineLog.hpp>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    std::string script;
    std::string content;
    bool echo = false;
    bool saveNotices = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--echo-log") {
            echo = true;
        } else if (arg == "--save-notices") {
            saveNotices = true;
        } else {
            std::cerr << "usage: glimmerstack-cli [--script FILE] [--content DIR] [--echo-log] [--save-notices]\n";
            return 2;
        }
    }
    engine::EngineLog::SetEcho(echo);
    gs::cli::Driver driver(content);
    if (saveNotices) {
        // One line on standard error as each store begins ({"saving":N}) and one per store that reached the disk
        // ({"saved":N,"model":...,"board":...}), so a harness that kills this process knows the last save it may rely
        // on and whether it killed it in the middle of a write.
        const auto write = [](const nlohmann::json& notice) {
            const std::string line = notice.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        };
        // A store that failed has a "saving" line and no "saved" one; the next store gets the next number.
        auto stores = std::make_shared<int>(0);
        driver.SetSaveListener(
            [write, stores](const engine::PrefsEntries& entries) {
                nlohmann::json notice{{"saved", *stores}};
                if (auto it = entries.find("model"); it != entries.end()) {
                    if (const auto* record = std::get_if<std::string>(&it->second)) {
                        notice["model"] = *record;
                    }
                }
                // The board of the level in play, null when none is kept.
                notice["board"] = nullptr;
                if (auto it = entries.find("LevelBoard"); it != entries.end()) {
                    if (const auto* board = std::get_if<std::string>(&it->second)) {
                        notice["board"] = *board;
                    }
                }
                write(notice);
            },
            [write, stores](const engine::PrefsEntries&) {
                write(nlohmann::json{{"saving", ++*stores}});
            });
    }
    if (script.empty()) {
        return driver.Run(std::cin, std::cout);
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "glimmerstack-cli: cannot read " << script << "\n";
        return 2;
    }
    return driver.Run(in, std::cout);
}
