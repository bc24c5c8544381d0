/*
 * Loads the configuration asset, derives what the records need from their place in the lists, and
 * answers lookups. LoadGameConfig hands back the configuration without calling Init, so a skin
 * lookup finds nothing until the caller has run Init.
 */
#include "game/config/GameConfig.hpp"

#include "game/config/GameConfigReader.hpp"
#include "game/logger/Log.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/base/EngineLog.hpp>

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Game::Config {

engine::Task<std::shared_ptr<GameConfig>> GameConfig::LoadGameConfig()
{
    engine::AssetLoader* loader = &engine::AssetLoader::Require();
    const engine::AssetOperation<nlohmann::json> operation =
        co_await loader->LoadAssetAsync<nlohmann::json>("GameConfig");
    std::shared_ptr<GameConfig> config;
    if (operation.Succeeded) {
        config = GameConfigReader::FromJson(*operation.Result).Value();
    }
    // One test serves both a failed load and a document the reader refused as a whole; faults in
    // single fields still leave a configuration here.
    if (config == nullptr) {
        engine::EngineLog::Error("【GameConfig】加载失败");
    }
    co_return config;
}

void GameConfig::Init()
{
    // The list position decides a skin's number and price; whatever Index and Price the document
    // gave are overwritten.
    for (std::size_t k = 0; k < Players.size(); ++k) {
        PlayerConfig& player = Players[k];
        const int index = static_cast<int>(k);
        PlayersMap[index] = &player;
        player.Index = index;
        player.Price = GetPlayerPrice(index);
    }
    // Levels are keyed by their own LevelID, not by position; if two share one, the later record
    // wins.
    for (LevelInfo& info : LevelConfig.LevelInfos) {
        LevelInfosMap[info.LevelID] = &info;
    }
    for (GuideInfo& guide : guideInfos) {
        GuideInfosMap[guide.GuideType] = &guide;
    }
    for (std::size_t k = 0; k < Grounds.size(); ++k) {
        const int index = static_cast<int>(k);
        Grounds[k].Index = index;
        GroundMap[index] = &Grounds[k];
    }
}

int GameConfig::GetPlayerPrice(int currentPlayerIndex) const
{
    // The power is rounded to float before the multiply; both steps must stay in float to give 422, 549, ...
    const float power = static_cast<float>(std::pow(static_cast<double>(_multiplyer), currentPlayerIndex));
    // Index 1 gives 1.3f * 250, which float rounds to 325; in double it would be just under 325
    // and truncate to 324.
    const float price = power * static_cast<float>(_startCost);
    // Converting an out-of-range float is undefined in C++; the hardware's answer for it is INT_MIN.
    if (!(price >= -2147483648.0f && price < 2147483648.0f)) {
        // Index 61 is the first to land here, at about 2.2 billion; the negated test also catches
        // infinity.
        return INT_MIN;
    }
    return static_cast<int>(price);
}

PlayerConfig* GameConfig::GetDefaultPlayer() const
{
    return FindPlayer(defalutPlayerIndex);
}

PlayerConfig* GameConfig::GetSecondDefaultPlayer() const
{
    return FindPlayer(1);
}

PlayerConfig* GameConfig::GetPlayerConfigByPlayerId(int id) const
{
    return FindPlayer(id);
}

PlayerConfig* GameConfig::FindPlayer(int index) const
{
    auto found = PlayersMap.find(index);
    if (found == PlayersMap.end()) {
        Log::Error("can not find PlayerConfig,index:" + std::to_string(index));
        return nullptr;
    }
    return found->second;
}

bool GameConfig::HasGuideInCurLevel(int type, int levelID) const
{
    if (guideInfos.empty()) {
        return false;
    }
    // The type is a position, not a GuideType looked up in GuideInfosMap, so reordering guideInfos
    // changes the answer.
    if (type < 0 || static_cast<std::size_t>(type) >= guideInfos.size()) {
        throw std::out_of_range("GameConfig.HasGuideInCurLevel: guide type " + std::to_string(type) +
                                " is not a position of guideInfos (" + std::to_string(guideInfos.size()) + " entries)");
    }
    return guideInfos[static_cast<std::size_t>(type)].LevelID == levelID;
}

} // namespace Game::Config
