// Reads the configuration file's JSON into a GameConfig, field by field under the schema's names.
#pragma once

#include "game/config/GameConfig.hpp"

#include <engine/base/LoadResult.hpp>

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Game::Config {

class GameConfigReader {
public:
    // A missing or mistyped field is an error line naming it ("Players[2].PrefabInfos[0].Rotation"), keeps its
    // initial value and is one of the result's Problems(); only a document that is not a JSON object fails.
    static engine::LoadResult<GameConfig> FromJson(const nlohmann::json& document,
                                                   std::string_view file = "GameConfig");
    // As FromJson; text that is not JSON is an error line naming `file` and fails.
    static engine::LoadResult<GameConfig> Parse(std::string_view text, std::string_view file = "GameConfig");
};

} // namespace Game::Config
