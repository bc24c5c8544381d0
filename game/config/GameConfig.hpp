// The designer's configuration: skins, grounds, levels, tutorial steps, challenges, gifts, and what Init derives.
#pragma once

#include "game/config/GiftData.hpp"
#include "game/config/GiftInfo.hpp"
#include "game/config/GroundConfig.hpp"
#include "game/config/GuideInfo.hpp"
#include "game/config/LevelInfo.hpp"
#include "game/config/LevelsConfig.hpp"
#include "game/config/PlayerConfig.hpp"
#include "game/config/RewardConfig.hpp"
#include "game/config/SpecialLevelConfig.hpp"

#include <engine/core/Object.hpp>
#include <engine/task/Task.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game::Config {

// The maps point into the arrays: do not resize Players, Grounds, LevelConfig.LevelInfos or guideInfos after Init.
class GameConfig final : public engine::Object {
public:
    static constexpr float _multiplyer = 1.3f;
    static constexpr int _startCost = 250;
    static constexpr int defalutPlayerIndex = 0;

    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // Asks the asset loader for "GameConfig"; yields none, with "【GameConfig】加载失败" on the engine error log, when
    // the load or the read fails. No running loader is a wiring error thrown to the awaiting task.
    static engine::Task<std::shared_ptr<GameConfig>> LoadGameConfig();

    void Init();

    // 1.3^index * 250 in 32-bit float, truncated; a result outside the int range becomes INT_MIN.
    int GetPlayerPrice(int currentPlayerIndex) const;

    // nullptr, with an error line naming the index, when the skin does not exist.
    PlayerConfig* GetDefaultPlayer() const;
    PlayerConfig* GetSecondDefaultPlayer() const;
    PlayerConfig* GetPlayerConfigByPlayerId(int id) const;

    // Reads guideInfos by position; throws std::out_of_range for a type outside a non-empty list.
    bool HasGuideInCurLevel(int type, int levelID) const;

    int DefaultPlayer = 0;
    int DefaultCash = 0;
    int DefaultLevel = 0;
    float MoveSpeed = 0.0f;
    int ShowInterstitialRate = 2;
    float playerHeight = 0.36f;
    std::vector<PlayerConfig> Players;
    std::map<int, PlayerConfig*> PlayersMap;
    LevelsConfig LevelConfig;
    std::map<int, LevelInfo*> LevelInfosMap;
    std::vector<std::string> LevelCompleteTips;
    std::vector<GuideInfo> guideInfos;
    std::map<int, GuideInfo*> GuideInfosMap;
    std::vector<GroundConfig> Grounds;
    std::map<int, GroundConfig*> GroundMap;
    std::vector<RewardConfig> Rewards;
    std::vector<PlayerConfig> OtherModelPlayers;
    std::map<int, PlayerConfig*> OtherPlayerMap;
    std::vector<SpecialLevelConfig> SpecialLevels;
    int ShopItemStartBuyCoin = 0;
    int ShopItemBuyAddCoin = 0;
    int LevelBoxCoinCount = 100;
    int levelLoopId = 60;
    std::vector<GiftData> giftDatas;
    std::vector<GiftInfo> giftInfos = std::vector<GiftInfo>(3);
    int GiftMoneyCount = 0;
    int challengeMaxIndex = 4;
    int challengAddTime = 0;
    std::vector<std::string> EmojiList;
    // The hint aid and the board solver behind it and the "no way forward" notice; a configuration without these
    // fields keeps the defaults.
    int HintStartCount = 3;
    int HintVideoRefill = 3;
    int SolverStateBudget = 200000;
    int SolverSliceMicros = 1000;

private:
    PlayerConfig* FindPlayer(int index) const;
};

} // namespace Game::Config
