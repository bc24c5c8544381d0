// The pass-count text ("level:count,..."): read, written back, and read again to the same counts.
#include "FuzzInput.hpp"

#include "game/domain/GameModel.hpp"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Game::Domain::GameModel model;
    model.LevelPassNumStr = std::string(gs::fuzz::AsText(data, size));
    model.LoadPassNumStr();
    const auto first = model.LevelPassNum;
    model.SavePassNumStr();
    model.LoadPassNumStr();
    if (model.LevelPassNum != first) {
        gs::fuzz::Fail("written pass counts do not read back unchanged");
    }
    return 0;
}
