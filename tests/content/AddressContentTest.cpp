// Every address the configuration, the scenes, the templates and the game's code name must resolve in
// the catalog to a file of the right kind.
#include <engine/asset/AssetCatalog.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";
// The configuration gives pictures as bare names, which become addresses by putting this folder
// before them and .png after; scenes and templates may hold the full address.
const std::string kImg = "Assets/Vantrell/Tumblewick/Res/Img/";
const std::string kSound = "Assets/Vantrell/Tumblewick/Res/Audio/WAV/";
const std::string kScenes = "Assets/Vantrell/Tumblewick/Scenes/";

// One wish to be checked: CollectAll gathers these and Unresolved looks each up in the catalog.
// The same address named in two places makes two references, so both places are reported.
struct Reference {
    std::string address;
    // Empty when any kind serves (an {"asset": ...} field whose reader decides).
    std::optional<engine::AssetKind> kind;
    // The file and place that names the address, for the failure message.
    std::string who;
};

// Both a file that cannot be opened and malformed JSON give nullopt; the caller turns either into
// a problem line.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    // The false turns exceptions off, so bad text gives a discarded value to test for instead of
    // ending the test with a throw.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

// Names inside <sprite="Name" ...> tags of a label.
std::vector<std::string> SpriteTags(const std::string& text)
{
    // For <sprite="CashIcon" index=0> 5 the result is CashIcon. The search goes on one character
    // after each tag's start, so a label with several tags gives several names, in order and with
    // duplicates kept.
    std::vector<std::string> names;
    for (std::size_t at = text.find("<sprite"); at != std::string::npos; at = text.find("<sprite", at + 1)) {
        const std::size_t open = text.find('"', at);
        const std::size_t end = text.find('>', at);
        // The first quote must come before the tag's closing bracket. In <sprite=3> "x" the quote
        // belongs to the text after the tag, so the tag is passed over.
        if (open == std::string::npos || end == std::string::npos || open > end) {
            continue;
        }
        const std::size_t close = text.find('"', open + 1);
        if (close != std::string::npos && close < end) {
            names.push_back(text.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

// Used for the configuration, whose other addresses are picked out by key in CollectConfig. The
// path grows by one key at each level, and items() gives an array's indices as keys, so a place
// reads like /EmojiList/0.
void CollectSpriteTags(const nlohmann::json& json, const std::string& where, std::vector<Reference>& out)
{
    if (json.is_string()) {
        for (const std::string& name : SpriteTags(json.get<std::string>())) {
            out.push_back({name, engine::AssetKind::Image, where + " (sprite tag)"});
        }
    } else if (json.is_structured()) {
        for (const auto& [key, value] : json.items()) {
            CollectSpriteTags(value, where + "/" + key, out);
        }
    }
}

// Component fields whose text is an address, with the kind their reader loads.
const std::map<std::string, engine::AssetKind, std::less<>> kAddressFields = {
    {"sprite", engine::AssetKind::Image},
    {"texture", engine::AssetKind::Image},
    {"clip", engine::AssetKind::Audio},
    {"coinPrefab", engine::AssetKind::Template},
    {"_rewardItem", engine::AssetKind::Template},
    {"pillarModel", engine::AssetKind::Template},
    {"pillarHeadModel", engine::AssetKind::Template},
};

// Walks a scene or template of any shape and takes addresses from three forms: an object holding
// just an asset key, a field listed in kAddressFields, and sprite tags in other text. The path
// built on the way down ends up in the failure message.
void CollectFields(const nlohmann::json& json, const std::string& where, std::vector<Reference>& out)
{
    if (json.is_object()) {
        // The object must have no other key. {"asset": "X"} is one reference without a kind, while
        // an object with asset and further keys is walked like any other.
        if (json.size() == 1 && json.contains("asset") && json["asset"].is_string()) {
            out.push_back({json["asset"].get<std::string>(), std::nullopt, where});
            return;
        }
        for (const auto& [key, value] : json.items()) {
            const std::string place = where + "/" + key;
            // An empty text means no address is set and adds nothing. A value that is not text
            // goes to the recursion, so "sprite": {"asset": "X"} is still found, though without a
            // required kind.
            if (const auto field = kAddressFields.find(key);
                field != kAddressFields.end() && value.is_string() && !value.get<std::string>().empty()) {
                out.push_back({value.get<std::string>(), field->second, place});
            } else {
                CollectFields(value, place, out);
            }
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            CollectFields(json[i], where + "/" + std::to_string(i), out);
        }
    } else if (json.is_string()) {
        for (const std::string& name : SpriteTags(json.get<std::string>())) {
            out.push_back({name, engine::AssetKind::Image, where + " (sprite tag)"});
        }
    }
}

// What the configuration names: models, icons, materials, gift pictures, emoji and level templates.
void CollectConfig(const nlohmann::json& config, const std::string& file, std::vector<Reference>& out)
{
    // A value that is not text becomes an empty name and still makes a reference, so a bad entry
    // in EmojiList is looked up rather than skipped.
    const auto text = [](const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : ""; };
    const nlohmann::json none = nlohmann::json::array();
    // Returns a reference to avoid copying whole lists. A missing key or a value that is not an
    // array gives the shared empty array, so the loops below simply do not run; none must outlive
    // the references handed out.
    const auto list = [&none](const nlohmann::json& json, const char* key) -> const nlohmann::json& {
        return json.contains(key) && json[key].is_array() ? json[key] : none;
    };
    const nlohmann::json& players = list(config, "Players");
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string at = file + " /Players/" + std::to_string(i);
        // Icon holds only the bare name: skin_x becomes kImg followed by skin_x.png. An absent
        // Icon is not skipped but asks for kImg followed by .png.
        out.push_back({kImg + text(players[i].value("Icon", "")) + ".png", engine::AssetKind::Image, at + "/Icon"});
        const nlohmann::json& infos = list(players[i], "PrefabInfos");
        for (std::size_t k = 0; k < infos.size(); ++k) {
            out.push_back({text(infos[k].value("PrefabName", "")), engine::AssetKind::Template,
                           at + "/PrefabInfos/" + std::to_string(k) + "/PrefabName"});
        }
    }
    const nlohmann::json& grounds = list(config, "Grounds");
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        const std::string at = file + " /Grounds/" + std::to_string(i);
        out.push_back({kImg + text(grounds[i].value("Icon", "")) + ".png", engine::AssetKind::Image, at + "/Icon"});
        out.push_back({text(grounds[i].value("MaterialName", "")), engine::AssetKind::Material, at + "/MaterialName"});
    }
    const nlohmann::json& gifts = list(config, "giftInfos");
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const std::string at = file + " /giftInfos/" + std::to_string(i);
        for (const char* key : {"rewardIcon", "rewardBg"}) {
            out.push_back({kImg + text(gifts[i].value(key, "")) + ".png", engine::AssetKind::Image, at + "/" + key});
        }
    }
    const nlohmann::json& emoji = list(config, "EmojiList");
    for (std::size_t i = 0; i < emoji.size(); ++i) {
        out.push_back({text(emoji[i]), engine::AssetKind::Template, file + " /EmojiList/" + std::to_string(i)});
    }
    // Levels are numbered from 1 up to and including LevelMax, so 3 asks for Level1, Level2 and
    // Level3. Without a LevelConfig the limit is 0 and no level is asked for.
    const int levelMax = config.contains("LevelConfig") ? config["LevelConfig"].value("LevelMax", 0) : 0;
    for (int level = 1; level <= levelMax; ++level) {
        out.push_back({"Level" + std::to_string(level), engine::AssetKind::Template,
                       file + " /LevelConfig/LevelMax (level " + std::to_string(level) + ")"});
    }
    // Special levels use the same LevelN templates but name them one by one, so their ids are
    // checked even when they lie above LevelMax.
    const nlohmann::json& specials = list(config, "SpecialLevels");
    for (std::size_t i = 0; i < specials.size(); ++i) {
        const nlohmann::json& infos = list(specials[i], "specialLevelInfos");
        for (std::size_t k = 0; k < infos.size(); ++k) {
            out.push_back({"Level" + std::to_string(infos[k].value("LevelId", 0)), engine::AssetKind::Template,
                           file + " /SpecialLevels/" + std::to_string(i) + "/specialLevelInfos/" + std::to_string(k) +
                               "/LevelId"});
        }
    }
    // Labels can stand anywhere in the configuration, so the whole tree is searched for tags,
    // including the parts read by key above.
    CollectSpriteTags(config, file + " ", out);
}

// Addresses the game's code asks for by name.
void CollectGame(std::vector<Reference>& out)
{
    // This list is kept by hand: an address newly asked for in code is checked only once it is
    // added here, and one no longer used must be taken out or its asset stays required.
    out.push_back({"GameConfig", engine::AssetKind::Json, "the game's start-up"});
    for (const char* scene : {"Launch", "Gameplay", "Level"}) {
        out.push_back({kScenes + scene + ".stage", engine::AssetKind::Scene, "the game's scene loading"});
    }
    for (const char* sound :
         {"BGM", "item_up", "item_down_1", "item_down_2", "Bottle_Complete", "LevelFinish", "additional_item"}) {
        out.push_back({kSound + sound + ".wav", engine::AssetKind::Audio, "the game's sounds"});
    }
    // Widgets and the sprites below are catalogued under short names, unlike the scenes and sounds
    // above, which need their folder and extension.
    for (const char* widget : {"CashEnoughTip", "SpecialLevelOpenTip", "SpecialLevelTip"}) {
        out.push_back({widget, engine::AssetKind::Template, "the gameplay HUD's tip widgets"});
    }
    for (const char* sprite : {"CashIcon", "AdsIcon"}) {
        out.push_back({sprite, engine::AssetKind::Image, "the coin and shop labels' sprite tags"});
    }
}

// Every reference of the content folder at `root`: configuration, every scene and template, the game.
std::vector<Reference> CollectAll(const std::filesystem::path& root, std::vector<std::string>& problems)
{
    // The catalog is read here as plain JSON because it also decides which files to search.
    // Problems with reading go to the caller's list, while the references are returned for
    // checking.
    std::vector<Reference> refs;
    const auto catalog = ReadJson(root / "catalog.json");
    if (!catalog || !catalog->contains("assets")) {
        // Without a catalog there is nothing to search, so the references from the game's code are
        // left out as well.
        problems.push_back("catalog.json cannot be read");
        return refs;
    }
    for (const nlohmann::json& entry : (*catalog)["assets"]) {
        const std::string file = entry.value("file", "");
        const std::string kind = entry.value("kind", "");
        // Only scenes, templates and the configuration can name other assets, so pictures, sounds
        // and other files are not opened. GameConfig is known by its address, since its kind is
        // plain json.
        if (kind != "scene" && kind != "template" && entry.value("address", "") != "GameConfig") {
            continue;
        }
        const auto json = ReadJson(root / file);
        if (!json) {
            // One unreadable file is noted and the walk goes on, so the rest of the content is
            // still checked in the same run.
            problems.push_back(file + " (" + entry.value("address", "") + ") cannot be read as JSON");
            continue;
        }
        if (entry.value("address", "") == "GameConfig") {
            CollectConfig(*json, file, refs);
        } else {
            CollectFields(*json, file + " ", refs);
        }
    }
    CollectGame(refs);
    return refs;
}

// One line for each reference that does not resolve to an existing file of its kind.
std::vector<std::string> Unresolved(const std::filesystem::path& root)
{
    // CollectAll adds its reading problems to this list before the loop adds its own, so they come
    // first in the result.
    std::vector<std::string> problems;
    const auto catalog = engine::AssetCatalog::Load(root);
    if (!catalog) {
        return {"catalog.json cannot be loaded: " + catalog.Error()};
    }
    for (const Reference& ref : CollectAll(root, problems)) {
        // The tests go from address to kind to file and stop at the first that fails, so a
        // reference gives at most one line.
        const engine::AssetCatalog::Entry* entry = catalog->Find(ref.address);
        if (entry == nullptr) {
            // The wording of these lines is matched exactly by the fixture test below, so a change
            // here needs the same change there.
            problems.push_back("\"" + ref.address + "\" named by " + ref.who + " is not in the catalog");
        } else if (ref.kind && entry->kind != *ref.kind) {
            problems.push_back("\"" + ref.address + "\" named by " + ref.who + " is catalogued as " +
                               std::string(engine::ToString(entry->kind)) + ", expected " +
                               std::string(engine::ToString(*ref.kind)));
        } else if (!std::filesystem::is_regular_file(catalog->PathOf(*entry))) {
            problems.push_back("\"" + ref.address + "\" named by " + ref.who + " has no file " + entry->file);
        }
    }
    return problems;
}

TEST(AddressContent, EveryNamedAddressResolvesToAFileOfItsKind)
{
    // ADD_FAILURE does not end the test, so one run lists all the broken references; an empty list
    // passes.
    for (const std::string& problem : Unresolved(kContent)) {
        ADD_FAILURE() << problem;
    }
}

class AddressContentFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so tests of this fixture do not share files.
        _root = std::filesystem::temp_directory_path() /
                ("gs_address_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since TearDown would not have run then.
        std::filesystem::remove_all(_root);
        // An ofstream does not create folders, so ui must exist before Write can put a template in
        // it.
        std::filesystem::create_directories(_root / "ui");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& file, const nlohmann::json& json) { std::ofstream(_root / file) << json.dump(); }

    std::filesystem::path _root;
};

// A small content folder where one skin icon, one sprite and one template field point at nothing, and a
// picture address is catalogued as a template: each is reported with the place that names it.
TEST_F(AddressContentFixture, ReportsTheMissingAddressAndWhoNamesIt)
{
    // In nlohmann's braces a list of pairs that start with a string becomes an object, and one
    // more pair of braces around it makes an array, so Players and giftInfos each hold one entry
    // here.
    Write("config.json", {{"Players", {{{"Icon", "skin_x"}, {"PrefabInfos", {{{"PrefabName", "X_A"}}}}}}},
                          {"giftInfos", {{{"rewardIcon", "gift_a"}, {"rewardBg", "gift_b"}}}}});
    Write("ui/Panel.json", {{"nodes",
                             {{{"name", "Panel"},
                               {"components",
                                {{{"type", "Image"}, {"fields", {{"sprite", kImg + "gone.png"}}}},
                                 {{"type", "Text"}, {"fields", {{"text", "<sprite=\"CashIcon\" index=0> 5"}}}}}}}}}});
    // One empty object serves as the file of three catalog entries. It must be valid JSON because
    // X_A is a template and gets searched; for the two pictures it only has to exist.
    Write("x.json", nlohmann::json::object());
    Write("catalog.json", {{"assets",
                            {{{"address", "GameConfig"}, {"file", "config.json"}, {"kind", "json"}},
                             {{"address", "Panel"}, {"file", "ui/Panel.json"}, {"kind", "template"}},
                             {{"address", "X_A"}, {"file", "x.json"}, {"kind", "template"}},
                             {{"address", kImg + "gift_a.png"}, {"file", "x.json"}, {"kind", "image"}},
                             {{"address", kImg + "gift_b.png"}, {"file", "x.json"}, {"kind", "template"}}}}});

    // The references from CollectGame are collected too, and this small catalog has none of the
    // scenes or sounds. The list therefore holds more lines than the test is about, and the test
    // looks for single lines instead of comparing the whole.
    const std::vector<std::string> problems = Unresolved(_root);
    const auto has = [&problems](const std::string& line) {
        return std::find(problems.begin(), problems.end(), line) != problems.end();
    };
    EXPECT_TRUE(has("\"" + kImg + "skin_x.png\" named by config.json /Players/0/Icon is not in the catalog"));
    EXPECT_TRUE(has("\"" + kImg +
                    "gone.png\" named by ui/Panel.json /nodes/0/components/0/fields/sprite is not in "
                    "the catalog"));
    // CashIcon is also asked for by CollectGame, which gives a line of its own; the place in the
    // text shows that this one came from the label's tag.
    EXPECT_TRUE(has("\"CashIcon\" named by ui/Panel.json /nodes/0/components/1/fields/text (sprite tag) is not in "
                    "the catalog"));
    // gift_b.png is in the catalog and its file exists, so only its kind, template where rewardBg
    // needs an image, gives this line.
    EXPECT_TRUE(has("\"" + kImg +
                    "gift_b.png\" named by config.json /giftInfos/0/rewardBg is catalogued as template, "
                    "expected image"));
    // X_A and gift_a.png are the counterparts that resolve: catalogued under the right kind, with
    // x.json as their file.
    EXPECT_FALSE(has("\"X_A\" named by config.json /Players/0/PrefabInfos/0/PrefabName is not in the catalog"));
    EXPECT_FALSE(has("\"" + kImg + "gift_a.png\" named by config.json /giftInfos/0/rewardIcon is not in the catalog"));
}

} // namespace
