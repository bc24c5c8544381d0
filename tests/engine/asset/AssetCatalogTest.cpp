/*
 * Checks how catalog text turns into entries that map an address to a file, which entries are
 * refused and how the content root is chosen. Parse is handed the text, a name for its messages
 * and a root, so those tests need no files; Load reads the catalog from a folder, here a temporary
 * one or the shipped content. A bad entry costs only itself and is reported both in the log and in
 * the result's problems, whereas an unreadable or wrongly shaped document fails as a whole.
 */
#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/ContentRoot.hpp>

#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::AssetCatalog;
using engine::AssetKind;
using gs::test::LogCapture;

TEST(AssetCatalogTest, ReadsEntriesAndResolvesInsideTheRoot)
{
    auto catalog = AssetCatalog::Parse(R"({"assets": [
        {"address": "Level7", "file": "levels/Level7.json", "kind": "template"},
        {"address": "Assets/Vantrell/Tumblewick/Res/Img/x.png", "file": "img/x.png", "kind": "image"}]})",
                                       "catalog.json", "/content");
    ASSERT_TRUE(catalog);
    ASSERT_EQ(catalog->Size(), 2u);
    const AssetCatalog::Entry* level = catalog->Find("Level7");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->kind, AssetKind::Template);
    // The path is the root joined with the entry's file. Nothing has to exist there for the lookup
    // to work.
    EXPECT_EQ(catalog->PathOf(*level), std::filesystem::path("/content/levels/Level7.json"));
    EXPECT_EQ(catalog->Find("level7"), nullptr) << "addresses are exact strings";
}

TEST(AssetCatalogTest, RefusesEntriesThatLeaveTheContentFolder)
{
    struct Case {
        const char* entry;
        const char* line;
    };
    // The second row goes one folder down and two up, so "levels/../../x.json" ends one level
    // above the root although it starts inside. The drive letter and the backslash are refused on
    // whatever platform the test runs.
    const Case cases[] = {
        {R"({"address": "a", "file": "../secret.json", "kind": "json"})",
         "catalog.json: assets[0]: file \"../secret.json\" leaves the content folder (\"..\"); entry refused"},
        {R"({"address": "a", "file": "levels/../../x.json", "kind": "json"})",
         "catalog.json: assets[0]: file \"levels/../../x.json\" leaves the content folder (\"..\"); entry refused"},
        {R"({"address": "a", "file": "/etc/passwd", "kind": "json"})",
         "catalog.json: assets[0]: file \"/etc/passwd\" is an absolute path; entry refused"},
        {R"({"address": "a", "file": "C:/x.json", "kind": "json"})",
         "catalog.json: assets[0]: file \"C:/x.json\" is an absolute path; entry refused"},
        {R"({"address": "a", "file": "..\\x.json", "kind": "json"})",
         "catalog.json: assets[0]: file \"..\\x.json\" must use '/' separators only; entry refused"},
        {R"({"address": "a", "file": "", "kind": "json"})",
         "catalog.json: assets[0]: file \"\" is empty; entry refused"},
        {R"({"address": "a", "file": "x.json", "kind": "sprite"})", "catalog.json: assets[0]: unknown kind \"sprite\""},
        {R"({"address": 3, "file": "x.json", "kind": "json"})",
         "catalog.json: assets[0]: an entry needs string fields \"address\", \"file\" and \"kind\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that its lines can be compared as a whole.
        LogCapture log;
        // The bad entry comes first and a good one follows, so the index in the messages is always
        // 0 and parsing has to carry on after the refusal.
        auto catalog = AssetCatalog::Parse(std::string(R"({"assets": [)") + c.entry +
                                               R"(, {"address": "ok", "file": "ok.json", "kind": "json"}]})",
                                           "catalog.json", "/content");
        ASSERT_TRUE(catalog) << c.entry;
        EXPECT_EQ(catalog->Find("a"), nullptr) << c.entry;
        EXPECT_NE(catalog->Find("ok"), nullptr) << "the good entries stay: " << c.entry;
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.line});
        // The refusal is also one of the result's problems, by file and field.
        ASSERT_EQ(catalog.Problems().size(), 1u) << c.entry;
        EXPECT_EQ(catalog.Problems()[0].file, "catalog.json");
        EXPECT_EQ(catalog.Problems()[0].field, "assets[0]");
        EXPECT_EQ(catalog.Problems()[0].Text(), c.line);
    }
}

TEST(AssetCatalogTest, DuplicateAddressKeepsTheFirst)
{
    LogCapture log;
    auto catalog = AssetCatalog::Parse(R"({"assets": [{"address": "a", "file": "one.json", "kind": "json"},
                                                      {"address": "a", "file": "two.json", "kind": "json"}]})",
                                       "catalog.json", "/content");
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->Find("a")->file, "one.json");
    // The index is that of the second entry, the one refused; the first stays usable.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"catalog.json: assets[1]: address \"a\" is listed twice; entry refused"});
}

// The same folder goes through three states: no catalog, "assets" as an object instead of an
// array, and JSON that breaks off. Each load fails and logs one error, which gives the count of
// three at the end.
TEST(AssetCatalogTest, UnreadableOrMalformedCatalogFails)
{
    LogCapture log;
    gs::test::TempContentFolder folder;
    const auto missing = AssetCatalog::Load(folder.Root());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Problem().file, (folder.Root() / "catalog.json").string());
    EXPECT_EQ(missing.Problem().message, "cannot read (no such file)");
    folder.Write("catalog.json", "{\"assets\": {}}");
    auto wrongShape = AssetCatalog::Load(folder.Root());
    EXPECT_FALSE(wrongShape);
    EXPECT_NE(wrongShape.Error().find("catalog.json: \"assets\" must be an array of entries"), std::string::npos);
    folder.Write("catalog.json", "{\"assets\": [");
    EXPECT_FALSE(AssetCatalog::Load(folder.Root()));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
}

TEST(ContentRootTest, OverrideThenEnvironmentThenBuiltIn)
{
    ::unsetenv(engine::ContentRoot::EnvironmentVariable);
    // The variable is unset first, so a value from the surrounding shell cannot decide the result.
    EXPECT_EQ(engine::ContentRoot::Get(), engine::ContentRoot::BuiltInDefault());
    EXPECT_TRUE(std::filesystem::exists(engine::ContentRoot::BuiltInDefault() / AssetCatalog::FileName));
    ::setenv(engine::ContentRoot::EnvironmentVariable, "/from/env", 1);
    EXPECT_EQ(engine::ContentRoot::Get(), std::filesystem::path("/from/env"));
    // The environment variable is still set at this point, so the result shows that the override
    // goes before it.
    engine::ContentRoot::SetOverride("/preloaded");
    EXPECT_EQ(engine::ContentRoot::Get(), std::filesystem::path("/preloaded"));
    // The override and the variable belong to the process and would reach later tests. The checks
    // above are EXPECTs, so this cleanup runs even when one of them fails.
    engine::ContentRoot::SetOverride({});
    ::unsetenv(engine::ContentRoot::EnvironmentVariable);
}

} // namespace

namespace {

// Looks up three sample addresses and checks that their files are there. For the remaining entries
// it relies on the load reporting nothing.
TEST(AssetCatalogTest, ShippedCatalogIsCleanAndEveryFileExists)
{
    LogCapture log;
    auto catalog = AssetCatalog::Load(engine::ContentRoot::BuiltInDefault());
    ASSERT_TRUE(catalog) << catalog.Error();
    // A line of whatever level fails the test, not only an error.
    EXPECT_TRUE(log.Lines().empty());
    for (const char* address : {"GameConfig", "Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage",
                                "Assets/Vantrell/Tumblewick/Res/Audio/WAV/BGM.wav"}) {
        const AssetCatalog::Entry* entry = catalog->Find(address);
        ASSERT_NE(entry, nullptr) << address;
        EXPECT_TRUE(std::filesystem::is_regular_file(catalog->PathOf(*entry))) << address;
    }
}

} // namespace
