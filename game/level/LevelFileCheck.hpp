// The level files' rules, the same reader and rules the levelcheck tool proves the shipped levels with: a level the
// game loads that breaks one is refused as a failed load, with an error naming the file and the field.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class AssetLoader;
}

namespace Game::Level {

class LevelFileCheck {
public:
    // True for the addresses of level templates: "Level" and a number.
    static bool IsLevelAddress(std::string_view address);
    // The broken rule as "FILE: JSON path: what is wrong", or an empty string for a sound level, a template without
    // a LevelView or another asset.
    static std::string Check(const std::string& address, std::string_view text, const std::string& file);
    // Makes every later template load of the loader pass through Check.
    static void Install(engine::AssetLoader& loader);
};

} // namespace Game::Level
