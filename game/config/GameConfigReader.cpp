#include "game/config/GameConfigReader.hpp"

#include "game/logger/Log.hpp"

#include <engine/app/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Game::Config {
namespace {

using nlohmann::json;

void Fail(const std::string& field, std::string_view what)
{
    Log::Error("GameConfig: field \"" + field + "\" " + std::string(what));
}

// Every value reader reports against the full field name and leaves `out` untouched on a fault.
void Read(const json& value, const std::string& field, PrefabInfo& out);
void Read(const json& value, const std::string& field, PlayerConfig& out);
void Read(const json& value, const std::string& field, GroundConfig& out);
void Read(const json& value, const std::string& field, LevelInfo& out);
void Read(const json& value, const std::string& field, LevelsConfig& out);
void Read(const json& value, const std::string& field, GuideInfo& out);
void Read(const json& value, const std::string& field, RewardConfig& out);
void Read(const json& value, const std::string& field, SpecialLevelInfo& out);
void Read(const json& value, const std::string& field, SpecialLevelConfig& out);
void Read(const json& value, const std::string& field, GiftData& out);
void Read(const json& value, const std::string& field, GiftInfo& out);

// The most each number may be: room for any designer's plan, small enough that what the game sizes, sums or
// waits for from it fits memory, an int and a frame. A key not listed gets GeneralCeiling.
constexpr int GeneralCeiling = 100'000'000;
struct Ceiling {
    std::string_view key;
    int most;
};
constexpr Ceiling Ceilings[] = {
    {"SolverStateBudget", 2'000'000}, // the hint's search keeps a few dozen bytes per state it has seen
    {"SolverSliceMicros", 100'000},   // the search's share of one frame
    {"HintStartCount", 1'000'000},
    {"HintVideoRefill", 1'000'000},
    {"LevelMax", 1'000'000},
    {"DefaultLevel", 1'000'000},
    {"levelLoopId", 1'000'000},
    {"LevelID", 1'000'000},
    {"LevelId", 1'000'000},
    {"challengeMaxIndex", 1'000'000},
    {"challengeTime", 86'400},   // seconds
    {"challengAddTime", 86'400}, // seconds
    {"ShowInterstitialRate", 1'000'000},
};
// Floats (speeds, heights, rotations) are held to this magnitude.
constexpr double FloatCeiling = 1.0e6;

int CeilingOf(const std::string& field)
{
    std::string_view key = field;
    if (const auto dot = key.rfind('.'); dot != std::string_view::npos) {
        key.remove_prefix(dot + 1);
    }
    key = key.substr(0, key.find('['));
    for (const Ceiling& ceiling : Ceilings) {
        if (ceiling.key == key) {
            return ceiling.most;
        }
    }
    return GeneralCeiling;
}

bool ReadInt(const json& value, const std::string& field, int& out, int minimum)
{
    bool fits = false;
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        number = fits ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : 0;
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
        fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        Fail(field, "must be a 32-bit integer");
        return false;
    }
    if (number < minimum) {
        Fail(field, "must be at least " + std::to_string(minimum));
        return false;
    }
    if (const int most = CeilingOf(field); number > most) {
        Fail(field, "must be at most " + std::to_string(most) + ", got " + std::to_string(number));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

void Read(const json& value, const std::string& field, int& out)
{
    ReadInt(value, field, out, std::numeric_limits<int>::min());
}

bool IsBoundedNumber(const json& value)
{
    return value.is_number() && std::abs(value.get<double>()) <= FloatCeiling;
}

void Read(const json& value, const std::string& field, float& out)
{
    if (!value.is_number()) {
        Fail(field, "must be a number");
        return;
    }
    if (!IsBoundedNumber(value)) {
        Fail(field, "must be a number from -1000000 to 1000000");
        return;
    }
    out = static_cast<float>(value.get<double>());
}

void Read(const json& value, const std::string& field, bool& out)
{
    if (!value.is_boolean()) {
        Fail(field, "must be true or false");
        return;
    }
    out = value.get<bool>();
}

void Read(const json& value, const std::string& field, std::string& out)
{
    if (!value.is_string()) {
        Fail(field, "must be a string");
        return;
    }
    out = value.get<std::string>();
}

void Read(const json& value, const std::string& field, glm::vec3& out)
{
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Fail(field, "must be an array of 3 numbers");
        return;
    }
    if (!IsBoundedNumber(value[0]) || !IsBoundedNumber(value[1]) || !IsBoundedNumber(value[2])) {
        Fail(field, "must be an array of 3 numbers from -1000000 to 1000000");
        return;
    }
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

template <typename E> constexpr int EnumCount();
template <> constexpr int EnumCount<RewardType>()
{
    return 3;
}
template <> constexpr int EnumCount<UnlockType>()
{
    return 2;
}
template <> constexpr int EnumCount<E_PropType>()
{
    return 3;
}

template <typename E>
requires std::is_enum_v<E>
void Read(const json& value, const std::string& field, E& out)
{
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() >= EnumCount<E>()) {
        Fail(field, "must be an integer from 0 to " + std::to_string(EnumCount<E>() - 1));
        return;
    }
    out = static_cast<E>(value.get<int>());
}

// An element that is wrong keeps its default so later elements stay at their positions (a skin's index).
template <typename T> void Read(const json& value, const std::string& field, std::vector<T>& out)
{
    if (!value.is_array()) {
        Fail(field, "must be an array");
        return;
    }
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        Read(value[i], field + "[" + std::to_string(i) + "]", items[i]);
    }
    out = std::move(items);
}

const json* Find(const json& object, const std::string& field, const char* key)
{
    auto found = object.find(key);
    if (found == object.end()) {
        Fail(field, "is missing");
        return nullptr;
    }
    return &*found;
}

// `prefix` is the owning record's field name with its dot ("Players[2]."), empty at the top.
template <typename T> void Member(const json& object, const std::string& prefix, const char* key, T& out)
{
    const std::string field = prefix + key;
    if (const json* value = Find(object, field, key)) {
        Read(*value, field, out);
    }
}

void MemberAtLeastZero(const json& object, const std::string& prefix, const char* key, int& out)
{
    const std::string field = prefix + key;
    if (const json* value = Find(object, field, key)) {
        ReadInt(*value, field, out, 0);
    }
}

// A field added after configurations were shipped: absent means its default, silently.
void OptionalAtLeastZero(const json& object, const std::string& prefix, const char* key, int& out)
{
    if (object.contains(key)) {
        ReadInt(object.at(key), prefix + key, out, 0);
    }
}

bool IsRecord(const json& value, const std::string& field)
{
    if (!value.is_object()) {
        Fail(field, "must be an object");
        return false;
    }
    return true;
}

void Read(const json& value, const std::string& field, PrefabInfo& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "Rotation", out.Rotation);
    Member(value, prefix, "PrefabName", out.PrefabName);
}

void Read(const json& value, const std::string& field, PlayerConfig& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "Index", out.Index);
    Member(value, prefix, "AvailableByDefault", out.AvailableByDefault);
    Member(value, prefix, "Label", out.Label);
    Member(value, prefix, "Icon", out.Icon);
    Member(value, prefix, "Price", out.Price);
    Member(value, prefix, "PrefabInfos", out.PrefabInfos);
    MemberAtLeastZero(value, prefix, "PrefabsPresentationIndex", out.PrefabsPresentationIndex);
}

void Read(const json& value, const std::string& field, GroundConfig& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "Index", out.Index);
    Member(value, prefix, "AvailableByDefault", out.AvailableByDefault);
    Member(value, prefix, "Label", out.Label);
    Member(value, prefix, "Icon", out.Icon);
    Member(value, prefix, "MaterialName", out.MaterialName);
}

void Read(const json& value, const std::string& field, LevelInfo& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "LevelID", out.LevelID);
    Member(value, prefix, "LevelText", out.LevelText);
}

void Read(const json& value, const std::string& field, LevelsConfig& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "LevelMax", out.LevelMax);
    Member(value, prefix, "LevelInfos", out.LevelInfos);
}

void Read(const json& value, const std::string& field, GuideInfo& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "GuideType", out.GuideType);
    Member(value, prefix, "LevelID", out.LevelID);
    Member(value, prefix, "GuideText", out.GuideText);
    Member(value, prefix, "GuideFlagID", out.GuideFlagID);
    Member(value, prefix, "isActive", out.isActive);
}

void Read(const json& value, const std::string& field, RewardConfig& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "RewardType", out.RewardType);
    Member(value, prefix, "RewardCount", out.RewardCount);
}

void Read(const json& value, const std::string& field, SpecialLevelInfo& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    Member(value, field + ".", "LevelId", out.LevelId);
}

void Read(const json& value, const std::string& field, SpecialLevelConfig& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "UnlockType", out.UnlockType);
    Member(value, prefix, "specialLevelInfos", out.specialLevelInfos);
    Member(value, prefix, "challengeTime", out.challengeTime);
    Member(value, prefix, "CurrentChallengeMoney", out.CurrentChallengeMoney);
}

void Read(const json& value, const std::string& field, GiftData& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "propTypes", out.propTypes);
    Member(value, prefix, "propNum", out.propNum);
}

void Read(const json& value, const std::string& field, GiftInfo& out)
{
    if (!IsRecord(value, field)) {
        return;
    }
    const std::string prefix = field + ".";
    Member(value, prefix, "rewardIcon", out.rewardIcon);
    Member(value, prefix, "rewardBg", out.rewardBg);
    Member(value, prefix, "propType", out.propType);
}

// Ranges that tie fields together, checked once every field is read; a value given outside them is refused with
// an error and replaced by one the game can play on. A missing field has been reported already.
void CheckRanges(const json& document, GameConfig& c)
{
    const auto levels = document.find("LevelConfig");
    const bool levelMaxGiven = levels != document.end() && levels->is_object() && levels->contains("LevelMax");
    if (levelMaxGiven && c.LevelConfig.LevelMax < 1) {
        Fail("LevelConfig.LevelMax",
             "must be at least 1, got " + std::to_string(c.LevelConfig.LevelMax) + "; playing level 1 only");
        c.LevelConfig.LevelMax = 1;
    }
    if (document.contains("levelLoopId") && (c.levelLoopId < 1 || c.levelLoopId > c.LevelConfig.LevelMax)) {
        Fail("levelLoopId", "must be a level from 1 to LevelConfig.LevelMax (" +
                                std::to_string(c.LevelConfig.LevelMax) + "), got " + std::to_string(c.levelLoopId) +
                                "; looping from level 1");
        c.levelLoopId = 1;
    }
}

} // namespace

std::shared_ptr<GameConfig> GameConfigReader::FromJson(const json& document)
{
    if (!document.is_object()) {
        Log::Error("GameConfig: the document must be a JSON object");
        return nullptr;
    }
    auto config = std::make_shared<GameConfig>();
    GameConfig& c = *config;
    const std::string top;
    Member(document, top, "DefaultPlayer", c.DefaultPlayer);
    Member(document, top, "DefaultCash", c.DefaultCash);
    MemberAtLeastZero(document, top, "DefaultLevel", c.DefaultLevel);
    Member(document, top, "MoveSpeed", c.MoveSpeed);
    MemberAtLeastZero(document, top, "ShowInterstitialRate", c.ShowInterstitialRate);
    Member(document, top, "playerHeight", c.playerHeight);
    Member(document, top, "Players", c.Players);
    Member(document, top, "LevelConfig", c.LevelConfig);
    Member(document, top, "LevelCompleteTips", c.LevelCompleteTips);
    Member(document, top, "guideInfos", c.guideInfos);
    Member(document, top, "Grounds", c.Grounds);
    Member(document, top, "Rewards", c.Rewards);
    Member(document, top, "OtherModelPlayers", c.OtherModelPlayers);
    Member(document, top, "SpecialLevels", c.SpecialLevels);
    Member(document, top, "ShopItemStartBuyCoin", c.ShopItemStartBuyCoin);
    Member(document, top, "ShopItemBuyAddCoin", c.ShopItemBuyAddCoin);
    Member(document, top, "LevelBoxCoinCount", c.LevelBoxCoinCount);
    Member(document, top, "levelLoopId", c.levelLoopId);
    Member(document, top, "giftDatas", c.giftDatas);
    Member(document, top, "giftInfos", c.giftInfos);
    Member(document, top, "GiftMoneyCount", c.GiftMoneyCount);
    Member(document, top, "challengeMaxIndex", c.challengeMaxIndex);
    Member(document, top, "challengAddTime", c.challengAddTime);
    Member(document, top, "EmojiList", c.EmojiList);
    OptionalAtLeastZero(document, top, "HintStartCount", c.HintStartCount);
    OptionalAtLeastZero(document, top, "HintVideoRefill", c.HintVideoRefill);
    OptionalAtLeastZero(document, top, "SolverStateBudget", c.SolverStateBudget);
    OptionalAtLeastZero(document, top, "SolverSliceMicros", c.SolverSliceMicros);
    CheckRanges(document, c);
    return config;
}

std::shared_ptr<GameConfig> GameConfigReader::Parse(std::string_view text, std::string_view file)
{
    json document;
    try {
        document = engine::JsonReader::Parse<json>(text);
    } catch (const json::exception& error) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        Log::Error(std::string(file) + ": not a JSON document: " + error.what());
        return nullptr;
    }
    return FromJson(document);
}

} // namespace Game::Config
