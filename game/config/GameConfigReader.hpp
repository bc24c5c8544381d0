// Reads the configuration file's JSON into a GameConfig, field by field under the schema's names.
#pragma once

#include "game/config/GameConfig.hpp"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

namespace Game::Config {

class GameConfigReader {
public:
    // A missing or mistyped field is an error line naming it ("Players[2].PrefabInfos[0].Rotation") and keeps its
    // initial value; only a document that is not a JSON object yields nullptr.
    static std::shared_ptr<GameConfig> FromJson(const nlohmann::json& document);
    // As FromJson; text that is not JSON is an error line naming `file` and yields nullptr.
    static std::shared_ptr<GameConfig> Parse(std::string_view text, std::string_view file = "GameConfig");
};

} // namespace Game::Config
