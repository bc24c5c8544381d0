// glimmerstack-cli: the game headless, driven by a script file or standard input.
#include "Driver.hpp"

#include <engine/app/EngineLog.hpp>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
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
        // One line on standard error per store that reached the disk, so a harness that kills this process
        // knows the last save it may rely on.
        driver.SetSaveListener([count = 0](const engine::PrefsEntries& entries) mutable {
            nlohmann::json notice{{"saved", ++count}};
            if (auto it = entries.find("model"); it != entries.end()) {
                if (const auto* record = std::get_if<std::string>(&it->second)) {
                    notice["model"] = *record;
                }
            }
            const std::string line = notice.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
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
