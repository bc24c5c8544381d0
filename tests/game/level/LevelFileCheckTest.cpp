// The game's check of a level file on load: the level reader's rules, on level addresses only, refusing the load.
#include "game/level/LevelFileCheck.hpp"

#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::Level::LevelFileCheck;

// A level root with `columns` columns of `figures` figures each (kind A).
std::string LevelText(int columns, int figures)
{
    // Builds the JSON through nlohmann rather than by hand, so the counts may be zero or above the
    // limits and the text still parses. Zero columns gives an empty _columns array, not a missing
    // field.
    nlohmann::json components = nlohmann::json::array();
    nlohmann::json refs = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    // One counter serves views and columns alike, so no id repeats in the file. LevelText(2, 1)
    // numbers view 1, column 2, view 3, column 4.
    int id = 1;
    for (int c = 0; c < columns; ++c) {
        nlohmann::json views = nlohmann::json::array();
        nlohmann::json figureNodes = nlohmann::json::array();
        for (int f = 0; f < figures; ++f) {
            // Taken once and used twice: the reference in PlayerViews and the component itself
            // must carry the same id.
            const int viewId = id++;
            views.push_back({{"component", viewId}});
            // The braces decide the JSON shape: a list of pairs that start with a string becomes
            // an object, and the extra pair of braces around it makes a one-element array, as
            // "components" needs.
            figureNodes.push_back(
                {{"name", "Figure"},
                 {"components", {{{"type", "PlayerView"}, {"id", viewId}, {"fields", {{"_playerID", 0}}}}}}});
        }
        const int columnId = id++;
        refs.push_back({{"component", columnId}});
        children.push_back(
            {{"name", "Column"},
             {"components", {{{"type", "ColumnController"}, {"id", columnId}, {"fields", {{"PlayerViews", views}}}}}},
             {"children", figureNodes}});
    }
    // LevelView is the root's first component and each column is a child of the root. The paths in
    // the expected errors, nodes[0].components[0] and nodes[0].children[0], follow from this
    // layout.
    components.push_back({{"type", "LevelView"}, {"fields", {{"_columns", refs}}}});
    return nlohmann::json{{"nodes", {{{"name", "Level"}, {"components", components}, {"children", children}}}}}.dump();
}

// Compares whole messages, so the file prefix, the path to the field, the wording and the count
// are all pinned.
TEST(LevelFileCheck, RefusesWhatTheLevelReaderRefusesNamingFileAndField)
{
    struct Case {
        const char* name;
        std::string text;
        const char* error; // empty: accepted
    };
    // The sound level has 4 figures a column, exactly the limit. With LevelText(2, 8) both columns
    // are too full, yet the one message expected names the first, children[0].
    const Case cases[] = {
        {"a sound level", LevelText(3, 4), ""},
        {"no columns", LevelText(0, 0),
         "levels/Level9.json: nodes[0].components[0].fields._columns: a level needs at least one column"},
        {"a column of 8 figures", LevelText(2, 8),
         "levels/Level9.json: nodes[0].children[0].components[0].fields.PlayerViews: a column holds at most 4 "
         "figures, got 8"},
        {"45 columns", LevelText(45, 1),
         "levels/Level9.json: nodes[0].components[0].fields._columns: a level has at most 24 columns, got 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelFileCheck::Check("Level9", c.text, "levels/Level9.json"), c.error);
    }
}

TEST(LevelFileCheck, OtherAssetsAndBoardsWithoutALevelViewAreLeftToTheirReaders)
{
    // Near misses: no number, a plural, a letter after the number, and unrelated names. The text
    // passed is one that a level address would have refused, so the empty answer comes from the
    // address alone.
    for (const char* address : {"Level", "Levels", "Level7x", "PlayerSlot", "SpecialLevelTip"}) {
        EXPECT_FALSE(LevelFileCheck::IsLevelAddress(address)) << address;
        EXPECT_EQ(LevelFileCheck::Check(address, LevelText(0, 0), "x.json"), "") << address;
    }
    EXPECT_TRUE(LevelFileCheck::IsLevelAddress("Level210"));
    // The loading state reports a board without the level component ("level 是空的！ ").
    EXPECT_EQ(LevelFileCheck::Check("Level3", R"({"nodes": [{"name": "Empty"}]})", "levels/Level3.json"), "");
}

// Runs the check through a real load: the hook is installed on the loader before the asset is
// requested, and the refusal must reach both the caller's operation and the log.
TEST(LevelFileCheck, ABadLevelIsAFailedLoadWithTheCheckersError)
{
    gs::test::TempContentFolder folder;
    folder.Write("catalog.json",
                 R"({"assets": [{"address": "Level9", "file": "levels/Level9.json", "kind": "template"}]})");
    folder.Write("levels/Level9.json", LevelText(0, 0));
    gs::test::EngineFixture engine;
    // Left without any component types, since the test looks for the checker's message and not for
    // a usable template.
    engine::ComponentRegistry registry;
    auto catalog = engine::AssetCatalog::Load(folder.Root());
    engine::Installed<engine::AssetLoader> loader(engine.loop, engine.world, *catalog.Value(), registry);
    LevelFileCheck::Install(loader);
    // Created after the set-up and just before the load, so that the single error counted below
    // belongs to the load.
    gs::test::LogCapture log;

    // Starts empty to tell "the callback never ran" apart from "the load failed". The callback
    // writes to it by reference, which holds because the frames run before the test returns.
    std::optional<engine::AssetOperation<engine::NodeTemplate>> result;
    loader.LoadAsset<engine::NodeTemplate>("Level9", [&result](const auto& operation) { result = operation; });
    engine.Frames(2);

    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Succeeded);
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Exactly one error: a refused level is reported once. The assertion also guards the errors[0]
    // below.
    ASSERT_EQ(errors.size(), 1u);
    // Searches within the text instead of comparing it whole, so the loader may put its own words
    // around the checker's message.
    EXPECT_NE(errors[0].find("levels/Level9.json: nodes[0].components[0].fields._columns: a level needs at least one "
                             "column"),
              std::string::npos)
        << errors[0];
}

} // namespace
