/*
 * Turns a JSON document into a GameConfig and carries on past field faults, so one reading gathers
 * them together. FromJson refuses a document that is not an object; otherwise ReadFields walks the
 * field table of GameConfig and picks the reader that fits the type of each member. Records and
 * lists lead back into the same functions for their own parts, and the field name grows on the way
 * down. A single Reading is passed through all of this to collect the faults. CheckRanges has to
 * run last, since it compares values already read. Parse puts the step from text to JSON in front.
 */
#include "game/config/GameConfigReader.hpp"

#include "game/logger/Log.hpp"

#include <engine/base/JsonReader.hpp>
#include <engine/reflect/FieldTable.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Game::Config {
namespace {

using nlohmann::json;

// One reading of a document: the file it came from and the field faults met so far, each also an error line.
struct Reading {
    // Copied into each fault, so a fault still names its source once the Reading is gone.
    std::string file;
    std::vector<engine::LoadError> problems;

    // Records the fault and returns; it does not throw, so the caller itself must stop before it
    // stores the bad value.
    void Fail(const std::string& field, std::string_view what)
    {
        Log::Error("GameConfig: field \"" + field + "\" " + std::string(what));
        problems.push_back({file, field, std::string(what)});
    }
};

using engine::Field;
using engine::FieldOf;
using engine::FieldTable;

// The records' fields in the order the file lists them; a reader walks these instead of a hand-written function
// per record.
constexpr auto FieldsOf(std::type_identity<PrefabInfo>)
{
    return FieldTable(Field("Rotation", &PrefabInfo::Rotation), Field("PrefabName", &PrefabInfo::PrefabName));
}

constexpr auto FieldsOf(std::type_identity<PlayerConfig>)
{
    // For Players, GameConfig::Init later replaces Index and Price; OtherModelPlayers uses this
    // table too, and Init leaves its values as read.
    return FieldTable(Field("Index", &PlayerConfig::Index),
                      Field("AvailableByDefault", &PlayerConfig::AvailableByDefault),
                      Field("Label", &PlayerConfig::Label), Field("Icon", &PlayerConfig::Icon),
                      Field("Price", &PlayerConfig::Price), Field("PrefabInfos", &PlayerConfig::PrefabInfos),
                      Field("PrefabsPresentationIndex", &PlayerConfig::PrefabsPresentationIndex).AtLeast(0));
}

constexpr auto FieldsOf(std::type_identity<GroundConfig>)
{
    // Index is required in the document even though GameConfig::Init replaces it with the list
    // position.
    return FieldTable(Field("Index", &GroundConfig::Index),
                      Field("AvailableByDefault", &GroundConfig::AvailableByDefault),
                      Field("Label", &GroundConfig::Label), Field("Icon", &GroundConfig::Icon),
                      Field("MaterialName", &GroundConfig::MaterialName));
}

constexpr auto FieldsOf(std::type_identity<LevelInfo>)
{
    return FieldTable(Field("LevelID", &LevelInfo::LevelID), Field("LevelText", &LevelInfo::LevelText));
}

constexpr auto FieldsOf(std::type_identity<LevelsConfig>)
{
    return FieldTable(Field("LevelMax", &LevelsConfig::LevelMax), Field("LevelInfos", &LevelsConfig::LevelInfos));
}

constexpr auto FieldsOf(std::type_identity<GuideInfo>)
{
    return FieldTable(Field("GuideType", &GuideInfo::GuideType), Field("LevelID", &GuideInfo::LevelID),
                      Field("GuideText", &GuideInfo::GuideText), Field("GuideFlagID", &GuideInfo::GuideFlagID),
                      Field("isActive", &GuideInfo::isActive));
}

constexpr auto FieldsOf(std::type_identity<RewardConfig>)
{
    return FieldTable(Field("RewardType", &RewardConfig::RewardType), Field("RewardCount", &RewardConfig::RewardCount));
}

constexpr auto FieldsOf(std::type_identity<SpecialLevelInfo>)
{
    // LevelId here and LevelID in LevelInfo are different keys: the JSON lookup and the ceiling
    // table both compare case.
    return FieldTable(Field("LevelId", &SpecialLevelInfo::LevelId));
}

constexpr auto FieldsOf(std::type_identity<SpecialLevelConfig>)
{
    return FieldTable(Field("UnlockType", &SpecialLevelConfig::UnlockType),
                      Field("specialLevelInfos", &SpecialLevelConfig::specialLevelInfos),
                      Field("challengeTime", &SpecialLevelConfig::challengeTime),
                      Field("CurrentChallengeMoney", &SpecialLevelConfig::CurrentChallengeMoney));
}

constexpr auto FieldsOf(std::type_identity<GiftData>)
{
    return FieldTable(Field("propTypes", &GiftData::propTypes), Field("propNum", &GiftData::propNum));
}

constexpr auto FieldsOf(std::type_identity<GiftInfo>)
{
    return FieldTable(Field("rewardIcon", &GiftInfo::rewardIcon), Field("rewardBg", &GiftInfo::rewardBg),
                      Field("propType", &GiftInfo::propType));
}

// The document itself; the hint and solver numbers came after configurations were shipped.
auto FieldsOf(std::type_identity<GameConfig>)
{
    using C = GameConfig;
    // A member that is not listed here is not read and keeps its default, as the pointer maps do.
    // A new field without Optional() is reported as missing for every configuration that lacks it.
    return FieldTable(
        Field("DefaultPlayer", &C::DefaultPlayer), Field("DefaultCash", &C::DefaultCash),
        Field("DefaultLevel", &C::DefaultLevel).AtLeast(0), Field("MoveSpeed", &C::MoveSpeed),
        Field("ShowInterstitialRate", &C::ShowInterstitialRate).AtLeast(0), Field("playerHeight", &C::playerHeight),
        Field("Players", &C::Players), Field("LevelConfig", &C::LevelConfig),
        Field("LevelCompleteTips", &C::LevelCompleteTips), Field("guideInfos", &C::guideInfos),
        Field("Grounds", &C::Grounds), Field("Rewards", &C::Rewards), Field("OtherModelPlayers", &C::OtherModelPlayers),
        Field("SpecialLevels", &C::SpecialLevels), Field("ShopItemStartBuyCoin", &C::ShopItemStartBuyCoin),
        Field("ShopItemBuyAddCoin", &C::ShopItemBuyAddCoin), Field("LevelBoxCoinCount", &C::LevelBoxCoinCount),
        Field("levelLoopId", &C::levelLoopId), Field("giftDatas", &C::giftDatas), Field("giftInfos", &C::giftInfos),
        Field("GiftMoneyCount", &C::GiftMoneyCount), Field("challengeMaxIndex", &C::challengeMaxIndex),
        Field("challengAddTime", &C::challengAddTime), Field("EmojiList", &C::EmojiList),
        Field("HintStartCount", &C::HintStartCount).Optional().AtLeast(0),
        Field("HintVideoRefill", &C::HintVideoRefill).Optional().AtLeast(0),
        Field("SolverStateBudget", &C::SolverStateBudget).Optional().AtLeast(0),
        Field("SolverSliceMicros", &C::SolverSliceMicros).Optional().AtLeast(0));
}

// Holds for a type that has a FieldsOf overload above, and so sends records to the record reader
// and leaves strings, vectors and enumerations to theirs. Keep new overloads above this point,
// where the lookup can see them.
template <typename R>
concept HasFields = requires
{
    FieldsOf(std::type_identity<R>{});
};

// Every value reader reports against the full field name and leaves `out` untouched on a fault.
template <typename T> void Read(Reading& reading, const json& value, const std::string& field, std::vector<T>& out);
// Declared early because lists hold records and records hold lists: the list reader is defined
// first and must already see this one.
template <typename R>
requires HasFields<R>
void Read(Reading& reading, const json& value, const std::string& field, R& out);

// The most each number may be: room for any designer's plan, small enough that what the game sizes, sums or
// waits for from it fits memory, an int and a frame. A key not listed gets GeneralCeiling.
constexpr int GeneralCeiling = 100'000'000;
// One upper bound, tied to the bare key, so it holds in whichever record that key stands.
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

// Finds the bound for a full field name by its last part: "LevelConfig.LevelInfos[3].LevelID" is
// cut after the last dot to "LevelID", which gives 1,000,000. A name without a dot is used whole.
int CeilingOf(const std::string& field)
{
    std::string_view key = field;
    if (const auto dot = key.rfind('.'); dot != std::string_view::npos) {
        key.remove_prefix(dot + 1);
    }
    // Without a bracket, find gives npos and substr keeps the whole key.
    key = key.substr(0, key.find('['));
    for (const Ceiling& ceiling : Ceilings) {
        if (ceiling.key == key) {
            return ceiling.most;
        }
    }
    return GeneralCeiling;
}

// Checks the type and int range first, then the minimum, then the ceiling, and reports just the
// first fault. `out` is written last, so a refused number leaves the default in place.
bool ReadInt(Reading& reading, const json& value, const std::string& field, int& out, int minimum)
{
    // Stays false for anything that is not a JSON integer, so 3.0 is refused as well as "3".
    bool fits = false;
    std::int64_t number = 0;
    // The unsigned case must come first, because is_number_integer is true for unsigned numbers
    // too. Read as signed, 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        number = fits ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : 0;
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
        fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        reading.Fail(field, "must be a 32-bit integer");
        return false;
    }
    if (number < minimum) {
        reading.Fail(field, "must be at least " + std::to_string(minimum));
        return false;
    }
    if (const int most = CeilingOf(field); number > most) {
        reading.Fail(field, "must be at most " + std::to_string(most) + ", got " + std::to_string(number));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool IsBoundedNumber(const json& value)
{
    // Compares as double, before any narrowing to float, so 1e300 is refused without being
    // converted. NaN fails the comparison and is refused as well.
    return value.is_number() && std::abs(value.get<double>()) <= FloatCeiling;
}

void Read(Reading& reading, const json& value, const std::string& field, float& out)
{
    if (!value.is_number()) {
        reading.Fail(field, "must be a number");
        return;
    }
    if (!IsBoundedNumber(value)) {
        reading.Fail(field, "must be a number from -1000000 to 1000000");
        return;
    }
    out = static_cast<float>(value.get<double>());
}

void Read(Reading& reading, const json& value, const std::string& field, bool& out)
{
    // The numbers 0 and 1 are refused, not taken as truth values.
    if (!value.is_boolean()) {
        reading.Fail(field, "must be true or false");
        return;
    }
    out = value.get<bool>();
}

void Read(Reading& reading, const json& value, const std::string& field, std::string& out)
{
    if (!value.is_string()) {
        reading.Fail(field, "must be a string");
        return;
    }
    out = value.get<std::string>();
}

void Read(Reading& reading, const json& value, const std::string& field, glm::vec3& out)
{
    // The size test must stand before the element tests: indexing a const JSON array past its end
    // is undefined. One bad component refuses the whole vector, so no mix of read and default
    // components arises.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        reading.Fail(field, "must be an array of 3 numbers");
        return;
    }
    if (!IsBoundedNumber(value[0]) || !IsBoundedNumber(value[1]) || !IsBoundedNumber(value[2])) {
        reading.Fail(field, "must be an array of 3 numbers from -1000000 to 1000000");
        return;
    }
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// Has no body, so an enumeration that is read without a count of its own fails to build.
template <typename E> constexpr int EnumCount();
template <> constexpr int EnumCount<RewardType>()
{
    return 3;
}
template <> constexpr int EnumCount<UnlockType>()
{
    return 2;
}
// E_PropType runs from 0 to 2 without gaps, so 3 lets through exactly its values. A kind added at
// the end needs this raised, or the reader refuses it.
template <> constexpr int EnumCount<E_PropType>()
{
    return 3;
}

template <typename E>
requires std::is_enum_v<E>
void Read(Reading& reading, const json& value, const std::string& field, E& out)
{
    // For E_PropType, 2 passes and 3 is refused with "from 0 to 2". An unsigned number beyond the
    // signed 64-bit range turns negative in get and fails the lower test.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() >= EnumCount<E>()) {
        reading.Fail(field, "must be an integer from 0 to " + std::to_string(EnumCount<E>() - 1));
        return;
    }
    out = static_cast<E>(value.get<int>());
}

// An element that is wrong keeps its default so later elements stay at their positions (a skin's index).
template <typename T> void Read(Reading& reading, const json& value, const std::string& field, std::vector<T>& out)
{
    if (!value.is_array()) {
        reading.Fail(field, "must be an array");
        return;
    }
    // Built at full size with default elements, then moved over the old list, so the document
    // replaces defaults and does not add to them: giftInfos starts with three entries, but a
    // document listing one leaves one. An empty array gives an empty list.
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The position goes into the name, so a fault deep inside reads like "Players[2].Price".
        Read(reading, value[i], field + "[" + std::to_string(i) + "]", items[i]);
    }
    out = std::move(items);
}

// The pointer returned leads into `object` and is good only while that document lives unchanged.
const json* Find(Reading& reading, const json& object, const std::string& field, const char* key)
{
    auto found = object.find(key);
    if (found == object.end()) {
        reading.Fail(field, "is missing");
        return nullptr;
    }
    return &*found;
}

bool IsRecord(Reading& reading, const json& value, const std::string& field)
{
    // Stopping here gives one fault for the record; going on would report its required fields as
    // missing one by one.
    if (!value.is_object()) {
        reading.Fail(field, "must be an object");
        return false;
    }
    return true;
}

// `prefix` is the owning record's field name with its dot ("Players[2]."), empty at the top. A required field that
// is absent is reported; an optional one (added after configurations were shipped) keeps its default, silently.
template <typename R, typename M>
void ReadField(Reading& reading, const json& object, const std::string& prefix, const FieldOf<R, M>& entry, R& out)
{
    const std::string field = prefix + entry.name;
    const json* value = nullptr;
    // Optional excuses an absent key only. A key that is present with null or a wrong type still
    // goes to the reader and is reported.
    if (entry.presence == engine::FieldPresence::Optional) {
        const auto found = object.find(entry.name);
        value = found == object.end() ? nullptr : &*found;
    } else {
        value = Find(reading, object, field, entry.name);
    }
    if (value == nullptr) {
        return;
    }
    // Integers take their own path because they carry a minimum; AtLeast on a field of another
    // type has no effect in this reader.
    if constexpr (std::is_same_v<M, int>) {
        // The minimum is raised to the lowest int while still 64 bits wide, so the cast cannot
        // wrap.
        ReadInt(reading, *value, field, entry.Of(out),
                static_cast<int>(std::max<std::int64_t>(entry.least, std::numeric_limits<int>::min())));
    } else {
        Read(reading, *value, field, entry.Of(out));
    }
}

// Walks the table, not the object, so a key in the document that the table does not know is passed
// over without a report.
template <typename R> void ReadFields(Reading& reading, const json& object, const std::string& prefix, R& out)
{
    FieldsOf(std::type_identity<R>{}).ForEach([&](const auto& entry) {
        ReadField(reading, object, prefix, entry, out);
    });
}

// Reads a nested record into the one already there: a faulty field keeps its default while its
// neighbours are still read.
template <typename R>
requires HasFields<R>
void Read(Reading& reading, const json& value, const std::string& field, R& out)
{
    if (IsRecord(reading, value, field)) {
        ReadFields(reading, value, field + ".", out);
    }
}

// Ranges that tie fields together, checked once every field is read; a value given outside them is refused with
// an error and replaced by one the game can play on. A missing field has been reported already.
void CheckRanges(Reading& reading, const json& document, GameConfig& c)
{
    // Looks in the document itself, because the value in `c` does not tell whether it was given or
    // is the default.
    const auto levels = document.find("LevelConfig");
    const bool levelMaxGiven = levels != document.end() && levels->is_object() && levels->contains("LevelMax");
    if (levelMaxGiven && c.LevelConfig.LevelMax < 1) {
        reading.Fail("LevelConfig.LevelMax",
                     "must be at least 1, got " + std::to_string(c.LevelConfig.LevelMax) + "; playing level 1 only");
        c.LevelConfig.LevelMax = 1;
    }
    // Must follow the LevelMax correction, whose result is the upper bound here. With LevelMax 0
    // and levelLoopId 60, LevelMax first becomes 1, then 60 is above it and the loop starts at 1;
    // both are reported.
    if (document.contains("levelLoopId") && (c.levelLoopId < 1 || c.levelLoopId > c.LevelConfig.LevelMax)) {
        reading.Fail("levelLoopId", "must be a level from 1 to LevelConfig.LevelMax (" +
                                        std::to_string(c.LevelConfig.LevelMax) + "), got " +
                                        std::to_string(c.levelLoopId) + "; looping from level 1");
        c.levelLoopId = 1;
    }
}

} // namespace

engine::LoadResult<GameConfig> GameConfigReader::FromJson(const json& document, std::string_view file)
{
    if (!document.is_object()) {
        Log::Error("GameConfig: the document must be a JSON object");
        // The field name is left empty because the fault belongs to the document as a whole.
        return engine::LoadResult<GameConfig>::Failure({std::string(file), {}, "the document must be a JSON object"});
    }
    auto config = std::make_shared<GameConfig>();
    Reading reading{std::string(file), {}};
    ReadFields(reading, document, std::string(), *config);
    CheckRanges(reading, document, *config);
    // Field faults travel with a success, so a caller that needs a faultless document has to look
    // at the problems too.
    return engine::LoadResult<GameConfig>::Success(std::move(config), std::move(reading.problems));
}

engine::LoadResult<GameConfig> GameConfigReader::Parse(std::string_view text, std::string_view file)
{
    json document;
    try {
        // Only the parsing stands inside the try; an exception from the field reading below would
        // pass to the caller.
        document = engine::JsonReader::Parse<json>(text);
    } catch (const json::exception& error) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        engine::LoadError failure{std::string(file), {}, std::string("not a JSON document: ") + error.what()};
        // Logged before the move on the next line, which may empty the failure's strings.
        Log::Error(failure.Text());
        return engine::LoadResult<GameConfig>::Failure(std::move(failure));
    }
    return FromJson(document, file);
}

} // namespace Game::Config
