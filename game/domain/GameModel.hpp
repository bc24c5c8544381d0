// The player's saved progress: coins, level counters, owned and chosen skins and grounds, aids and settings.
#pragma once

#include "game/config/GameConfig.hpp"
#include "game/core/observer/Observable.hpp"
#include "game/domain/LevelPassNumMap.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    // A fresh model on first start, the stored record otherwise, and a fallback (after a logged exception) when
    // the record cannot be read or config is null; with no config the fallback throws to the caller.
    // Does not save.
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
    // Throws std::runtime_error naming the member when the text is not a JSON object or a member has the wrong
    // type; absent members keep the constructor's defaults and unknown members are ignored.
    static GameModel FromRecord(std::string_view record);

private:
    // Logs where a copy of the unreadable record went before the fallback model replaces it.
    static void KeepDamagedRecordAside();
};

} // namespace Game::Domain
