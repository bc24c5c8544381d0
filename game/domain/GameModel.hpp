// The player's saved progress: coins, level counters, owned and chosen skins and grounds, aids and settings.
#pragma once

#include "game/config/GameConfig.hpp"
#include "game/core/observer/Observable.hpp"
#include "game/domain/LevelPassNumMap.hpp"

#include <engine/base/LoadResult.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Domain {

// Every change follows one scheme: change the field, SetChanged, then Save. Nothing reaches storage without Save.
class GameModel : public ::Core::Observable {
public:
    static constexpr std::string_view _player = "PlayerBeenBought";
    static constexpr std::string_view _ground = "PlayerGroundBeenBought";
    static constexpr std::string_view _playerProgressKey = "PlayerProgress";
    static constexpr std::string_view ModelKey = "model";
    static constexpr std::string_view NumberOfHudOpeningsKey = "NumberOfHudOpenings";
    static constexpr std::string_view GuideKey = "guide";

    // Sound and vibration on, everything else zero or absent.
    GameModel() = default;

    // A fresh model on first start, the stored record otherwise, and a fallback when the record cannot be read
    // (a logged error) or config is null (a logged exception; the fallback then throws to the caller).
    // A record that is not JSON, or has members of the wrong kind, is kept aside before anything replaces it; when
    // no copy can be kept the store saves nothing more this run. What is wrong with one stored record is logged
    // and kept aside once per run, however often the record is loaded. Does not save.
    static std::shared_ptr<GameModel> Load(std::shared_ptr<Config::GameConfig> config);

    // A first start's model: the aids a new player gets and today as the first game date. Not saved.
    static GameModel Fresh(int selectedPlayer, int cash, int level);

    // Writes the record under "model" and flushes the store.
    void Save() const;
    // Removes "model" and flushes; DeleteAll clears every key and flushes.
    static void Remove();
    static void DeleteAll();

    bool IsFirstDayUser() const;
    int GetHaveSkinsCount() const;

    // Bought only when the stored value is exactly 1; the default follows availableByDefault.
    static bool LoadIsPlayerBeenBought(int index, bool availableByDefault);
    static bool LoadIsPlayerGroundBeenBought(int index, bool availableByDefault);
    // Reports the purchase, then stores the flag without flushing (the next Save flushes it).
    void SavePlayerBeenBought(int index, std::string_view currency);
    static void SavePlayerGroundBeenBought(int index, std::string_view currency);
    static void SavePlayerProgress(int playerIndex, int progress);
    static int LoadPLayerProgress(int playerIndex);
    // Completions counted by the level-complete screen; 1 when absent. Stored without flushing.
    static int LoadNumberOfHudOpenings();
    static void SaveNumberOfHudOpenings(int value);

    void SaveLevelPassNum(int level);
    void SavePassNumStr();
    void LoadPassNumStr();

    // Today as year*10000 + month*100 + day on the engine clock's local wall clock.
    static int Today();

    std::optional<LevelPassNumMap> LevelPassNum;
    int SelectedPlayer = 0;
    int Cash = 0;
    int CashLvl = 0;
    int Level = 0;
    int TrulyLevel = 0;
    float PlayerProgress = 0.0f;
    std::optional<std::string> LevelPassNumStr;
    int firstGameDate = 0;
    int playerPassNum = 0;
    // Seconds.
    int totaltime = 0;
    int stepBackCount = 0;
    int addPillarCount = 0;
    bool isSound = true;
    bool isVibration = true;
    // Seconds.
    std::int64_t ADGetCoin_TimeStamp = 0;
    int SelectedGroundID = 0;
    int SpecialLevelIndex = 0;
    int SpecialLevelChallengeTimeStamp = 0;
    int SkipCount = 0;
    int BackgroundCount = 0;
    int SkipFactor = 0;
    int BackGroundFactor = 0;
    std::shared_ptr<Config::GameConfig> config;
    int saveGiftNum = 0;
    int levelCompleteNum = 0;
    int playeWatchAdCount = 0;
    int ChallengeTotalCount = 0;
    int SubscriptionFlag = 0;

    // The stored record: every field from SelectedPlayer to SubscriptionFlag except config, in that order.
    std::string ToRecord() const;
    // Fails (file "model", no field) when the text is not a JSON object. Member by member otherwise: absent members
    // keep the constructor's defaults (levels at least 1), a member of the wrong kind keeps its default too,
    // numbers out of range (counts below zero, levels below 1) are held to the nearest sensible value and unknown
    // members are ignored. Each member replaced is a problem of the result with the member as its field. Logs
    // nothing: Load says what it found, once per run.
    static engine::LoadResult<GameModel> FromRecord(std::string_view record);
    // A problem FromRecord found that means the stored record is not what this model will save (a member of the
    // wrong kind), rather than a number held in range.
    static bool IsDamage(const engine::LoadError& problem);
    // The log line for a problem or failure of the record: "\"model\" record: member \"Cash\" is ...".
    static std::string Line(const engine::LoadError& problem);

private:
    // Logs where a copy of the damaged record went before a save replaces it; without a copy the store saves
    // nothing more this run. what says what is wrong with it.
    static void KeepDamagedRecordAside(std::string_view what);
};

} // namespace Game::Domain
