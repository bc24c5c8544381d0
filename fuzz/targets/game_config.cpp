// The configuration file: reader, then the lookups the game builds from it at start-up.
#include "FuzzInput.hpp"

#include "game/config/GameConfig.hpp"
#include "game/config/GameConfigReader.hpp"

#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto config = Game::Config::GameConfigReader::Parse(gs::fuzz::AsText(data, size), "GameConfig.json");
    if (!config) {
        return 0;
    }
    config->Init();
    config->GetDefaultPlayer();
    config->GetSecondDefaultPlayer();
    try {
        config->HasGuideInCurLevel(0, config->DefaultLevel);
    } catch (const std::out_of_range&) {
        // Documented for a guide type past the list.
    }
    return 0;
}
