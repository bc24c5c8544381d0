#include "game/domain/GameModel.hpp"

#include "game/logger/Log.hpp"
#include "game/report/ReportManager.hpp"

#include <engine/base/JsonReader.hpp>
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

// The file of every problem: the record's key in the player's store.
const std::string RecordFile(GameModel::ModelKey);
// How a member of the wrong kind is said; a number held in range is "is out of range".
constexpr std::string_view WrongKind = "is not ";

// Thrown by the member readers only; MemberReader turns it into a problem.
struct BadMember {
    std::string message;
};

std::string Shown(const Json& value)
{
    return engine::JsonReader::Describe(value, ShownLength);
}

BadMember WrongKindOf(std::string_view expected, const Json& value)
{
    return BadMember{std::string(WrongKind) + std::string(expected) + ": " + Shown(value) + "; the default is used"};
}

// A number beyond the field's type, or below its smallest sensible value, is held to the nearest value it can
// take (and that Save can write), with a warning; a value of the wrong kind is a damaged member.
engine::LoadError Clamped(std::string_view name, const Json& value, const std::string& kept)
{
    return {RecordFile, std::string(name), "is out of range: " + Shown(value) + "; kept " + kept};
}

// Each reader leaves the field at its default when the member is absent (an integer held to its smallest value)
// and throws BadMember when it has the wrong kind; the number readers add to problems what they held in range.
template <class Int>
void ReadInteger(const Json& record, std::string_view name, Int& field, std::vector<engine::LoadError>& problems,
                 std::string_view what, Int low)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        // An older record without the member: its default, never below the smallest value (a level 0 is none).
        field = std::max(field, low);
        return;
    }
    const Json& value = *found;
    constexpr Int high = std::numeric_limits<Int>::max();
    if (!value.is_number_integer()) {
        // The default takes the member's place, held to the same smallest value.
        field = std::max(field, low);
        throw WrongKindOf(what, value);
    }
    bool clamped = false;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        field = number <= static_cast<std::uint64_t>(high) ? std::max(static_cast<Int>(number), low) : high;
        clamped = number != static_cast<std::uint64_t>(field);
    } else {
        const auto number = value.get<std::int64_t>();
        field = static_cast<Int>(std::clamp<std::int64_t>(number, low, high));
        clamped = number != static_cast<std::int64_t>(field);
    }
    if (clamped) {
        problems.push_back(Clamped(name, value, std::to_string(field)));
    }
}

void ReadBool(const Json& record, std::string_view name, bool& field)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    if (!found->is_boolean()) {
        throw WrongKindOf("a boolean", *found);
    }
    field = found->get<bool>();
}

void ReadFloat(const Json& record, std::string_view name, float& field, std::vector<engine::LoadError>& problems)
{
    const auto found = record.find(name);
    if (found == record.end()) {
        return;
    }
    if (!found->is_number()) {
        throw WrongKindOf("a number", *found);
    }
    // Beyond the float range the value would become infinite, which Save writes as null.
    constexpr double limit = std::numeric_limits<float>::max();
    const double number = found->get<double>();
    field = static_cast<float>(std::clamp(number, -limit, limit));
    if (number < -limit || number > limit) {
        problems.push_back(Clamped(name, *found, std::to_string(field)));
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
        throw WrongKindOf("a string", *found);
    }
}

// Reads one member at a time: a member of the wrong kind keeps its default and is a problem that marks the record
// damaged; every other member still counts.
class MemberReader {
public:
    MemberReader(const Json& record, std::vector<engine::LoadError>& problems) : _record(record), _problems(problems) {}

    // A count: never below zero.
    void Count(std::string_view name, int& field) { Integer(name, field, 0); }
    void Integer(std::string_view name, int& field, int low = std::numeric_limits<int>::min())
    {
        Guard(name, [&] { ReadInteger(_record, name, field, _problems, "a 32-bit integer", low); });
    }
    void Integer64(std::string_view name, std::int64_t& field)
    {
        Guard(name, [&] {
            ReadInteger(_record, name, field, _problems, "a 64-bit integer", std::numeric_limits<std::int64_t>::min());
        });
    }
    void Bool(std::string_view name, bool& field)
    {
        Guard(name, [&] { ReadBool(_record, name, field); });
    }
    void Float(std::string_view name, float& field)
    {
        Guard(name, [&] { ReadFloat(_record, name, field, _problems); });
    }
    void String(std::string_view name, std::optional<std::string>& field)
    {
        Guard(name, [&] { ReadString(_record, name, field); });
    }

private:
    template <class Read> void Guard(std::string_view name, Read read)
    {
        try {
            read();
        } catch (const BadMember& bad) {
            _problems.push_back({RecordFile, std::string(name), bad.message});
        }
    }

    const Json& _record;
    std::vector<engine::LoadError>& _problems;
};

// Keeps empty parts: "3:1," split at the comma gives "3:1" and "", and an empty text gives one
// empty part, so the result has at least one element. The parts are views into text, whose
// characters must outlive them.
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
    // from_chars takes a minus sign but no plus, so the plus is removed by hand. Without the check
    // that follows, "+-5" would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the number to reach the end of the text, so "12a" is refused, as is a value outside
    // int, which from_chars reports as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Puts the number in front: index 3 with _player gives "3PlayerBeenBought". Changing this layout
// would orphan flags already stored.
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
    // Two decimal digits each for month and day let one integer comparison decide whether two
    // values are the same day.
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
    // An empty text and an empty map, not absent ones, so SaveLevelPassNum can count from the
    // first completion. config stays null here; Load attaches it.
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
    // Every level load reads the record again; what is wrong with one stored value is said and kept aside once.
    const bool firstSight = Store().FirstSightOf(ModelKey);
    try {
        const std::string record = Store().GetString(ModelKey);
        if (config == nullptr) {
            throw std::invalid_argument("GameModel.Load: no configuration");
        }
        std::shared_ptr<GameModel> model;
        if (record.empty()) {
            model =
                std::make_shared<GameModel>(Fresh(config->DefaultPlayer, config->DefaultCash, config->DefaultLevel));
        } else if (const engine::LoadResult<GameModel> read = FromRecord(record); !read) {
            if (firstSight) {
                Log::Error(Line(read.Problem()));
                KeepDamagedRecordAside("could not be read");
            }
        } else {
            model = read.Value();
            model->CashLvl = 0;
            if (firstSight) {
                for (const engine::LoadError& problem : read.Problems()) {
                    Log::Warning(Line(problem));
                }
                if (std::any_of(read.Problems().begin(), read.Problems().end(), IsDamage)) {
                    KeepDamagedRecordAside("has members of the wrong kind");
                }
            }
            // A store written by a build with more skins: the level, coins and purchases stay, the skin does not.
            const auto& skins = config->PlayersMap;
            if (!skins.empty() && !skins.contains(model->SelectedPlayer) && skins.contains(config->DefaultPlayer)) {
                if (firstSight) {
                    Log::Error("Saved skin " + std::to_string(model->SelectedPlayer) +
                               " has no configuration entry; the default skin " +
                               std::to_string(config->DefaultPlayer) + " is used");
                }
                model->SelectedPlayer = config->DefaultPlayer;
            }
        }
        if (model != nullptr) {
            model->config = std::move(config);
            return model;
        }
    } catch (const std::exception& error) {
        if (firstSight) {
            Log::Exception(error);
            KeepDamagedRecordAside("could not be read");
        }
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

void GameModel::KeepDamagedRecordAside(std::string_view what)
{
    // The fallback model's first save replaces the record; the player's progress must survive somewhere.
    if (!Store().HasKey(ModelKey)) {
        return;
    }
    if (const std::optional<std::string> place = Store().KeepAside(ModelKey)) {
        Log::Error("\"model\" record " + std::string(what) + "; kept a copy at " + *place);
        Store().NoteProblem(engine::PrefsProblem::RestoredFromDamaged);
    } else {
        // Without a copy the next save would be the end of the player's progress: keep the record where it is.
        Store().StopSaving("the \"model\" record " + std::string(what) + " and no copy of it could be kept");
    }
}

std::string GameModel::ToRecord() const
{
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // stored text. A new field needs a line here and a matching one in FromRecord.
    Json record = Json::object();
    record["SelectedPlayer"] = SelectedPlayer;
    record["Cash"] = Cash;
    record["CashLvl"] = CashLvl;
    record["Level"] = Level;
    record["TrulyLevel"] = TrulyLevel;
    record["PlayerProgress"] = PlayerProgress;
    // An absent text comes back from storage as a present, empty one. The LevelPassNum map is not
    // written, so SavePassNumStr must have run for its latest counts to be stored.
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
    // Replaces invalid UTF-8 in LevelPassNumStr instead of throwing, so a bad byte there cannot
    // stop a save.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

engine::LoadResult<GameModel> GameModel::FromRecord(std::string_view text)
{
    Json record;
    try {
        record = engine::JsonReader::Parse<Json>(text);
    } catch (const Json::exception& error) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        return engine::LoadResult<GameModel>::Failure(
            {RecordFile, "", std::string(WrongKind) + "JSON: " + std::string(error.what())});
    }
    if (!record.is_object()) {
        return engine::LoadResult<GameModel>::Failure({RecordFile, "", std::string(WrongKind) + "a JSON object"});
    }
    auto model = std::make_shared<GameModel>();
    std::vector<engine::LoadError> problems;
    MemberReader read(record, problems);
    // Indices and counts never go below zero, levels never below 1; dates, time stamps and the flag are as stored.
    read.Count("SelectedPlayer", model->SelectedPlayer);
    read.Count("Cash", model->Cash);
    read.Count("CashLvl", model->CashLvl);
    read.Integer("Level", model->Level, 1);
    read.Integer("TrulyLevel", model->TrulyLevel, 1);
    read.Float("PlayerProgress", model->PlayerProgress);
    read.String("LevelPassNumStr", model->LevelPassNumStr);
    read.Integer("firstGameDate", model->firstGameDate);
    read.Count("playerPassNum", model->playerPassNum);
    read.Count("totaltime", model->totaltime);
    read.Count("stepBackCount", model->stepBackCount);
    read.Count("addPillarCount", model->addPillarCount);
    read.Bool("isSound", model->isSound);
    read.Bool("isVibration", model->isVibration);
    read.Integer64("ADGetCoin_TimeStamp", model->ADGetCoin_TimeStamp);
    read.Count("SelectedGroundID", model->SelectedGroundID);
    read.Count("SpecialLevelIndex", model->SpecialLevelIndex);
    read.Integer("SpecialLevelChallengeTimeStamp", model->SpecialLevelChallengeTimeStamp);
    read.Count("SkipCount", model->SkipCount);
    read.Count("BackgroundCount", model->BackgroundCount);
    read.Count("SkipFactor", model->SkipFactor);
    read.Count("BackGroundFactor", model->BackGroundFactor);
    read.Count("saveGiftNum", model->saveGiftNum);
    read.Count("levelCompleteNum", model->levelCompleteNum);
    read.Count("playeWatchAdCount", model->playeWatchAdCount);
    read.Count("ChallengeTotalCount", model->ChallengeTotalCount);
    read.Integer("SubscriptionFlag", model->SubscriptionFlag);
    return engine::LoadResult<GameModel>::Success(std::move(model), std::move(problems));
}

bool GameModel::IsDamage(const engine::LoadError& problem)
{
    return !problem.field.empty() && problem.message.starts_with(WrongKind);
}

std::string GameModel::Line(const engine::LoadError& problem)
{
    if (problem.field.empty()) {
        return "\"model\" record " + problem.message;
    }
    return "\"model\" record: member \"" + problem.field + "\" " + problem.message;
}

void GameModel::Save() const
{
    Store().SetString(ModelKey, ToRecord());
    Store().Save();
}

// Only the record goes. Purchase flags, skin progress and the HUD counter have separate keys and
// remain until DeleteAll.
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
    // The fallback model leaves firstGameDate at 0, which is no calendar date, so it does not
    // count as a first-day user.
    return Today() == firstGameDate;
}

// Asks the store about each configured skin on each call, using the position in Players as the
// index of the purchase key. Without a configuration the answer is 0.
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
    // The default applies only while the key is absent: a stored 0 means not bought even for a
    // skin available by default.
    return Store().GetInt(IndexedKey(index, _player), availableByDefault ? 1 : 0) == 1;
}

bool GameModel::LoadIsPlayerGroundBeenBought(int index, bool availableByDefault)
{
    return Store().GetInt(IndexedKey(index, _ground), availableByDefault ? 1 : 0) == 1;
}

void GameModel::SavePlayerBeenBought(int index, std::string_view /*currency*/)
{
    // Counted before the flag is stored, so a newly bought skin is not included: with 2 owned, the
    // report says 2 and the next count gives 3.
    ReportManager::Instance().ReportBuySkin(Level, Cash, index, GetHaveSkinsCount());
    Store().SetInt(IndexedKey(index, _player), 1);
}

void GameModel::SavePlayerGroundBeenBought(int index, std::string_view /*currency*/)
{
    Store().SetInt(IndexedKey(index, _ground), 1);
}

void GameModel::SavePlayerProgress(int playerIndex, int progress)
{
    // The index follows the name here, unlike in the purchase keys: skin 3 uses "PlayerProgress3".
    // This value is separate from the record's PlayerProgress member.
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

// Adds one completion and rewrites the text: "3:1," becomes "3:2," after level 3, then "3:2,5:1,"
// after level 5. A level seen for the first time goes to the end. Both copies change in memory
// only, until Save.
void GameModel::SaveLevelPassNum(int level)
{
    // The map is absent after a stored record is loaded, and this completion goes uncounted unless
    // LoadPassNumStr has run first.
    if (!LevelPassNum) {
        Log::Warning("LevelPassNum is Null!");
        return;
    }
    auto entry = std::find_if(LevelPassNum->begin(), LevelPassNum->end(),
                              [level](const auto& pair) { return pair.first == level; });
    if (entry == LevelPassNum->end()) {
        LevelPassNum->emplace_back(level, 0);
        // entry was the old end position, so it is taken again to name the pair just added.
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
        // Each pair ends with a comma, the last one too, and LoadPassNumStr expects that. An empty
        // map gives an empty text.
        text += std::to_string(level) + ":" + std::to_string(count) + ",";
    }
    LevelPassNumStr = std::move(text);
}

// Rebuilds the map from the text. A piece without exactly one colon stops the reading, while a
// piece with an unreadable number is merely skipped: "1:2,x:3,4:5," loads levels 1 and 4, but
// "1:2,7,4:5," loads level 1 alone. Pairs read before a stop are kept.
void GameModel::LoadPassNumStr()
{
    if (!LevelPassNumStr) {
        Log::Warning("levelPassNumStr is Null!");
        return;
    }
    // Set before parsing, so even an empty text leaves a present, empty map that SaveLevelPassNum
    // can count in.
    LevelPassNum = LevelPassNumMap{};
    // The pieces are views into this copy, so it has to live as long as the loop.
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
        // A repeated level keeps its first count and ends the reading: "3:1,3:4,5:1," loads only
        // level 3 with count 1.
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
