#include "game/level/LevelFileCheck.hpp"

#include <engine/asset/AssetLoader.hpp>

#include <board/LevelReader.hpp>

#include <algorithm>
#include <cctype>

namespace Game::Level {

bool LevelFileCheck::IsLevelAddress(std::string_view address)
{
    constexpr std::string_view prefix = "Level";
    if (address.size() <= prefix.size() || address.substr(0, prefix.size()) != prefix) {
        return false;
    }
    const std::string_view number = address.substr(prefix.size());
    return std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string LevelFileCheck::Check(const std::string& address, std::string_view text, const std::string& file)
{
    // A board without the level component is the loading state's to report ("level 是空的！ "), and text that
    // is no template at all the template reader's.
    if (!IsLevelAddress(address) || text.find("\"LevelView\"") == std::string_view::npos) {
        return {};
    }
    return solver::LevelReader::Parse(text, file).Error();
}

void LevelFileCheck::Install(engine::AssetLoader& loader)
{
    loader.SetTemplateCheck(&LevelFileCheck::Check);
}

} // namespace Game::Level
