#include "game/domain/GameModel.hpp"

#include "game/logger/Log.hpp"
#include "game/report/ReportManager.hpp"

#include <engine/app/JsonReader.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/time/Clock.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Game::Domain {
namespace {

using Json = nlohmann::ordered_json;

// A member's value in a log line is cut to this many characters.
constexpr std::size_t ShownLength = 200;

std::runtime_error BadMember(std::string_view name, std::string_view expected, const Json& value)
{
    return std::runtime_error("\"model\" record: member \"" + std::string(name) + "\" is not " + std::string(expected) +
                              ": " + engine::JsonReader::Describe(value, ShownLength));
}

std::string Shown(const Json& value)
{
    return engine::JsonReader::Describe(value, ShownLength);
}

// A number beyond the field's type is held to the nearest value it can take (and that Save can write), with a
// warning; only a value of the wrong kind is a damaged record.
void WarnClamped(std::string_view name, const Json& value, const std::string& kept)
{
    Log::Warning("\"model\" record: member \"" + std::string(name) + "\" is out of range: " + Shown(value) + "; kept " +
                 kept);
}

template <class Int> void ReadInteger(const Json& record, std::string_view name, Int& field, std::string_view what)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    const Json& value = *found;
    constexpr Int low = std::numeric_limits<Int>::min();
    constexpr Int high = std::numeric_limits<Int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        field = number <= static_cast<std::uint64_t>(high) ? static_cast<Int>(number) : high;
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        field = static_cast<Int>(std::clamp<std::int64_t>(number, low, high));
    } else {
        throw BadMember(name, what, value);
    }
    const bool clamped = value.is_number_unsigned() ? value.get<std::uint64_t>() != static_cast<std::uint64_t>(field)
                                                    : value.get<std::int64_t>() != static_cast<std::int64_t>(field);
    if (clamped) {
        WarnClamped(name, value, std::to_string(field));
    }
}

void ReadInt(const Json& record, std::string_view name, int& field)
{
    ReadInteger(record, name, field, "a 32-bit integer");
}

void ReadBool(const Json& record, std::string_view name, bool& field)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    if (!found->is_boolean()) {
        throw BadMember(name, "a boolean", *found);
    }
    field = found->get<bool>();
}

void ReadFloat(const Json& record, std::string_view name, float& field)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    if (!found->is_number()) {
        throw BadMember(name, "a number", *found);
    }
    // Beyond the float range the value would become infinite, which Save writes as null.
    constexpr double limit = std::numeric_limits<float>::max();
    const double number = found->get<double>();
    field = static_cast<float>(std::clamp(number, -limit, limit));
    if (number < -limit || number > limit) {
        WarnClamped(name, *found, std::to_string(field));
    }
}

// null reads as an absent string, which is what Save writes as "".
void ReadString(const Json& record, std::string_view name, std::optional<std::string>& field)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    if (found->is_null()) {
        field.reset();
    } else if (found->is_string()) {
        field = found->get<std::string>();
    } else {
        throw BadMember(name, "a string", *found);
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Accepts surrounding blanks and a leading sign, like a lenient integer parse; nothing else.
std::optional<int> ParseInt(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string IndexedKey(int index, std::string_view suffix)
{
    return std::to_string(index) + std::string(suffix);
}

engine::PrefsStore& Store()
{
    return engine::PrefsStore::Current();
}

} // namespace

int GameModel::Today()
{
    const engine::DateTime now = engine::Clock::Current().LocalNow();
    return now.year * 10000 + now.month * 100 + now.day;
}

GameModel GameModel::Fresh(int selectedPlayer, int cash, int level)
{
    GameModel model;
    model.SelectedPlayer = selectedPlayer;
    model.Cash = cash;
    model.Level = level;
    model.TrulyLevel = level;
    model.CashLvl = 0;
    model.LevelPassNumStr = "";
    model.LevelPassNum = LevelPassNumMap{};
    model.SpecialLevelIndex = 0;
    model.SkipCount = 1;
    model.BackgroundCount = 1;
    model.stepBackCount = 5;
    model.addPillarCount = 3;
    model.firstGameDate = Today();
    model.playerPassNum = 0;
    model.totaltime = 0;
    return model;
}

std::shared_ptr<GameModel> GameModel::Load(std::shared_ptr<Config::GameConfig> config)
{
    try {
        const std::string record = Store().GetString(ModelKey);
        if (config == nullptr) {
            throw std::invalid_argument("GameModel.Load: no configuration");
        }
        auto model = std::make_shared<GameModel>();
        if (record.empty()) {
            *model = Fresh(config->DefaultPlayer, config->DefaultCash, config->DefaultLevel);
        } else {
            *model = FromRecord(record);
            model->CashLvl = 0;
            // A store written by a build with more skins: the level, coins and purchases stay, the skin does not.
            const auto& skins = config->PlayersMap;
            if (!skins.empty() && !skins.contains(model->SelectedPlayer) && skins.contains(config->DefaultPlayer)) {
                Log::Error("Saved skin " + std::to_string(model->SelectedPlayer) +
                           " has no configuration entry; the default skin " + std::to_string(config->DefaultPlayer) +
                           " is used");
                model->SelectedPlayer = config->DefaultPlayer;
            }
        }
        model->config = std::move(config);
        return model;
    } catch (const std::exception& error) {
        Log::Exception(error);
        KeepDamagedRecordAside();
    }
    if (config == nullptr) {
        throw std::invalid_argument("GameModel.Load: no configuration for the fallback model");
    }
    // Unlike a fresh model: no aids, no first-game date and no pass counts.
    auto model = std::make_shared<GameModel>();
    model->SelectedPlayer = config->DefaultPlayer;
    model->Cash = config->DefaultCash;
    model->CashLvl = 0;
    model->SkipCount = 1;
    model->BackgroundCount = 1;
    model->Level = config->DefaultLevel;
    model->TrulyLevel = config->DefaultLevel;
    model->config = std::move(config);
    return model;
}

void GameModel::KeepDamagedRecordAside()
{
    // The fallback model's first save replaces the record; the player's progress must survive somewhere.
    if (!Store().HasKey(ModelKey)) {
        return;
    }
    if (const std::optional<std::string> place = Store().KeepAside(ModelKey)) {
        Log::Error("\"model\" record could not be read; kept a copy at " + *place);
    } else {
        Log::Error("\"model\" record could not be read and no copy of it could be kept");
    }
}

std::string GameModel::ToRecord() const
{
    Json record = Json::object();
    record["SelectedPlayer"] = SelectedPlayer;
    record["Cash"] = Cash;
    record["CashLvl"] = CashLvl;
    record["Level"] = Level;
    record["TrulyLevel"] = TrulyLevel;
    record["PlayerProgress"] = PlayerProgress;
    record["LevelPassNumStr"] = LevelPassNumStr.value_or("");
    record["firstGameDate"] = firstGameDate;
    record["playerPassNum"] = playerPassNum;
    record["totaltime"] = totaltime;
    record["stepBackCount"] = stepBackCount;
    record["addPillarCount"] = addPillarCount;
    record["isSound"] = isSound;
    record["isVibration"] = isVibration;
    record["ADGetCoin_TimeStamp"] = ADGetCoin_TimeStamp;
    record["SelectedGroundID"] = SelectedGroundID;
    record["SpecialLevelIndex"] = SpecialLevelIndex;
    record["SpecialLevelChallengeTimeStamp"] = SpecialLevelChallengeTimeStamp;
    record["SkipCount"] = SkipCount;
    record["BackgroundCount"] = BackgroundCount;
    record["SkipFactor"] = SkipFactor;
    record["BackGroundFactor"] = BackGroundFactor;
    record["saveGiftNum"] = saveGiftNum;
    record["levelCompleteNum"] = levelCompleteNum;
    record["playeWatchAdCount"] = playeWatchAdCount;
    record["ChallengeTotalCount"] = ChallengeTotalCount;
    record["SubscriptionFlag"] = SubscriptionFlag;
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

GameModel GameModel::FromRecord(std::string_view text)
{
    Json record;
    try {
        record = engine::JsonReader::Parse<Json>(text);
    } catch (const Json::exception& error) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        throw std::runtime_error("\"model\" record is not JSON: " + std::string(error.what()));
    }
    if (!record.is_object()) {
        throw std::runtime_error("\"model\" record is not a JSON object");
    }
    GameModel model;
    ReadInt(record, "SelectedPlayer", model.SelectedPlayer);
    ReadInt(record, "Cash", model.Cash);
    ReadInt(record, "CashLvl", model.CashLvl);
    ReadInt(record, "Level", model.Level);
    ReadInt(record, "TrulyLevel", model.TrulyLevel);
    ReadFloat(record, "PlayerProgress", model.PlayerProgress);
    ReadString(record, "LevelPassNumStr", model.LevelPassNumStr);
    ReadInt(record, "firstGameDate", model.firstGameDate);
    ReadInt(record, "playerPassNum", model.playerPassNum);
    ReadInt(record, "totaltime", model.totaltime);
    ReadInt(record, "stepBackCount", model.stepBackCount);
    ReadInt(record, "addPillarCount", model.addPillarCount);
    ReadBool(record, "isSound", model.isSound);
    ReadBool(record, "isVibration", model.isVibration);
    ReadInteger(record, "ADGetCoin_TimeStamp", model.ADGetCoin_TimeStamp, "a 64-bit integer");
    ReadInt(record, "SelectedGroundID", model.SelectedGroundID);
    ReadInt(record, "SpecialLevelIndex", model.SpecialLevelIndex);
    ReadInt(record, "SpecialLevelChallengeTimeStamp", model.SpecialLevelChallengeTimeStamp);
    ReadInt(record, "SkipCount", model.SkipCount);
    ReadInt(record, "BackgroundCount", model.BackgroundCount);
    ReadInt(record, "SkipFactor", model.SkipFactor);
    ReadInt(record, "BackGroundFactor", model.BackGroundFactor);
    ReadInt(record, "saveGiftNum", model.saveGiftNum);
    ReadInt(record, "levelCompleteNum", model.levelCompleteNum);
    ReadInt(record, "playeWatchAdCount", model.playeWatchAdCount);
    ReadInt(record, "ChallengeTotalCount", model.ChallengeTotalCount);
    ReadInt(record, "SubscriptionFlag", model.SubscriptionFlag);
    return model;
}

void GameModel::Save() const
{
    Store().SetString(ModelKey, ToRecord());
    Store().Save();
}

void GameModel::Remove()
{
    Store().DeleteKey(ModelKey);
    Store().Save();
}

void GameModel::DeleteAll()
{
    Store().DeleteAll();
    Store().Save();
}

bool GameModel::IsFirstDayUser() const
{
    return Today() == firstGameDate;
}

int GameModel::GetHaveSkinsCount() const
{
    if (config == nullptr) {
        return 0;
    }
    int count = 0;
    for (std::size_t index = 0; index < config->Players.size(); ++index) {
        if (LoadIsPlayerBeenBought(static_cast<int>(index), config->Players[index].AvailableByDefault)) {
            ++count;
        }
    }
    return count;
}

bool GameModel::LoadIsPlayerBeenBought(int index, bool availableByDefault)
{
    return Store().GetInt(IndexedKey(index, _player), availableByDefault ? 1 : 0) == 1;
}

bool GameModel::LoadIsPlayerGroundBeenBought(int index, bool availableByDefault)
{
    return Store().GetInt(IndexedKey(index, _ground), availableByDefault ? 1 : 0) == 1;
}

void GameModel::SavePlayerBeenBought(int index, std::string_view /*currency*/)
{
    ReportManager::Instance().ReportBuySkin(Level, Cash, index, GetHaveSkinsCount());
    Store().SetInt(IndexedKey(index, _player), 1);
}

void GameModel::SavePlayerGroundBeenBought(int index, std::string_view /*currency*/)
{
    Store().SetInt(IndexedKey(index, _ground), 1);
}

void GameModel::SavePlayerProgress(int playerIndex, int progress)
{
    Store().SetInt(std::string(_playerProgressKey) + std::to_string(playerIndex), progress);
}

int GameModel::LoadPLayerProgress(int playerIndex)
{
    return Store().GetInt(std::string(_playerProgressKey) + std::to_string(playerIndex), 0);
}

int GameModel::LoadNumberOfHudOpenings()
{
    return Store().GetInt(NumberOfHudOpeningsKey, 1);
}

void GameModel::SaveNumberOfHudOpenings(int value)
{
    Store().SetInt(NumberOfHudOpeningsKey, value);
}

void GameModel::SaveLevelPassNum(int level)
{
    if (!LevelPassNum) {
        Log::Warning("LevelPassNum is Null!");
        return;
    }
    auto entry = std::find_if(LevelPassNum->begin(), LevelPassNum->end(),
                              [level](const auto& pair) { return pair.first == level; });
    if (entry == LevelPassNum->end()) {
        LevelPassNum->emplace_back(level, 0);
        entry = std::prev(LevelPassNum->end());
    }
    ++entry->second;
    SavePassNumStr();
}

void GameModel::SavePassNumStr()
{
    if (!LevelPassNum) {
        Log::Warning("LevelPassNum is Null!");
        return;
    }
    std::string text;
    for (const auto& [level, count] : *LevelPassNum) {
        text += std::to_string(level) + ":" + std::to_string(count) + ",";
    }
    LevelPassNumStr = std::move(text);
}

void GameModel::LoadPassNumStr()
{
    if (!LevelPassNumStr) {
        Log::Warning("levelPassNumStr is Null!");
        return;
    }
    LevelPassNum = LevelPassNumMap{};
    const std::string text = *LevelPassNumStr;
    for (std::string_view piece : Split(text, ',')) {
        const std::vector<std::string_view> keyAndValue = Split(piece, ':');
        // The empty piece after the final comma ends the walk here.
        if (keyAndValue.size() != 2) {
            Log::Warning("keyAndValue is Null or Valid");
            return;
        }
        const std::optional<int> level = ParseInt(keyAndValue[0]);
        const std::optional<int> count = ParseInt(keyAndValue[1]);
        if (!level || !count) {
            Log::Warning("keyAndValue is Valid,key:" + std::string(keyAndValue[0]) +
                         ",value:" + std::string(keyAndValue[1]));
            continue;
        }
        const bool known = std::any_of(LevelPassNum->begin(), LevelPassNum->end(),
                                       [&](const auto& pair) { return pair.first == *level; });
        if (known) {
            Log::Warning("LevelPassNum add fail:key:{keyAndValue[0]},value:{keyAndValue[1]}");
            return;
        }
        LevelPassNum->emplace_back(*level, *count);
    }
}

} // namespace Game::Domain
