// glimmerstack-cli: the game headless, driven by a script file or standard input.
#include "Driver.hpp"

#include <engine/app/EngineLog.hpp>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::string script;
    std::string content;
    bool echo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--echo-log") {
            echo = true;
        } else {
            std::cerr << "usage: glimmerstack-cli [--script FILE] [--content DIR] [--echo-log]\n";
            return 2;
        }
    }
    engine::EngineLog::SetEcho(echo);
    gs::cli::Driver driver(content);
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
