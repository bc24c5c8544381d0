// glimmerstack: the game in a desktop window.
#include "DesktopGame.hpp"

#include <engine/base/EngineLog.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Returns 2, as the rejected values in main do, so main can pass it straight on; status 1 is kept
// for a failed Open.
int Usage()
{
    std::cerr
        << "usage: glimmerstack [--data-dir DIR] [--content DIR] [--screenshot FILE --after-frames N]\n"
           "                    [--commands FILE] [--size WxH] [--level N] [--ground N] [--hidden] [--echo-log]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    gs::desktop::DesktopOptions options;
    bool echo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of its branches and ends in
        // Usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--content" && hasValue) {
            options.contentDir = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--after-frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            // argv[i] is already the value here. An end still at its start means no digits, and a
            // character left at end means trailing text, as in "12x". A number too large for long
            // is clamped by strtol, so the range test turns it away too.
            if (end == argv[i] || *end != '\0' || frames < 1 || frames > 1'000'000) {
                std::cerr << "glimmerstack: --after-frames needs a whole number from 1 to 1000000\n";
                return 2;
            }
            options.afterFrames = static_cast<int>(frames);
        } else if (arg == "--level" && hasValue) {
            char* end = nullptr;
            const long level = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || level < 1 || level > 100'000) {
                std::cerr << "glimmerstack: --level needs a whole number from 1 to 100000\n";
                return 2;
            }
            options.startLevel = static_cast<int>(level);
        } else if (arg == "--ground" && hasValue) {
            char* end = nullptr;
            const long ground = std::strtol(argv[++i], &end, 10);
            // 0 is a valid ground, which is why the option's unset default is -1.
            if (end == argv[i] || *end != '\0' || ground < 0 || ground > 99) {
                std::cerr << "glimmerstack: --ground needs a whole number from 0 to 99\n";
                return 2;
            }
            options.startGround = static_cast<int>(ground);
        } else if (arg == "--commands" && hasValue) {
            std::ifstream in(argv[++i]);
            if (!in) {
                std::cerr << "glimmerstack: cannot read " << argv[i] << "\n";
                return 2;
            }
            for (std::string line; std::getline(in, line);) {
                // Blank lines are kept as well, and a second --commands appends after the first.
                options.commands.push_back(line);
            }
        } else if (arg == "--size" && hasValue) {
            // Both numbers must convert: "540x960" gives 2, "540" only 1.
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
                options.height < 1) {
                std::cerr << "glimmerstack: --size needs WIDTHxHEIGHT\n";
                return 2;
            }
            options.sizeGiven = true;
        } else if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--echo-log") {
            echo = true;
        } else {
            return Usage();
        }
    }
    // Set before the game is constructed, so the setting already holds for whatever its
    // constructor and Open log.
    engine::EngineLog::SetEcho(echo);
    gs::desktop::DesktopGame game(std::move(options));
    if (!game.Open()) {
        std::cerr << "glimmerstack: " << game.Error() << "\n";
        // rfind with position 0 can match only at the start, so this is a prefix test. The hint
        // depends on Open beginning its error with these exact words.
        if (game.Error().rfind("no display", 0) == 0) {
            std::cerr << "Use ./play --web, or run the desktop game on a virtual display: xvfb-run -a ./play\n";
        }
        return 1;
    }
    return game.Run();
}
