/*
 * Pins how CatalogLevels edits a catalog as text: level entries are replaced as a group while the
 * other entries keep their exact spelling and order. Text of another shape gives an empty optional
 * instead of a result. Both rest on telling level addresses from other names, which the last test
 * covers.
 */
#include <levelgen/CatalogLevels.hpp>

#include <gtest/gtest.h>

using levelgen::CatalogLevels;

TEST(CatalogLevels, ReplacesTheLevelEntriesWhereTheFirstStood)
{
    // LevelFinish starts like a level address but is none, and it parts the two level entries.
    // Level9 is not in the new list, so it has to go.
    const std::string catalog =
        "{\n  \"assets\": [\n"
        "    {\"address\": \"GameConfig\", \"file\": \"config/GameConfig.json\", \"kind\": \"json\"},\n"
        "    {\"address\": \"Level1\", \"file\": \"levels/Level1.json\", \"kind\": \"template\"},\n"
        "    {\"address\": \"LevelFinish\", \"file\": \"audio/LevelFinish.ogg\", \"kind\": \"audio\"},\n"
        "    {\"address\": \"Level9\", \"file\": \"levels/Old.json\", \"kind\": \"template\"},\n"
        "    {\"address\": \"CoinItem\", \"file\": \"ui/CoinItem.json\", \"kind\": \"template\"}\n"
        "  ]\n}\n";
    const auto rewritten = CatalogLevels::Rewrite(
        catalog, {{"Level1", "levels/Level1.json"}, {"Level1001", "levels/special/Level1001.json"}});
    ASSERT_TRUE(rewritten.has_value());
    // Both new entries stand where Level1 stood, ahead of LevelFinish. The whole text is compared,
    // so spacing, commas and the final newline count too.
    EXPECT_EQ(*rewritten,
              "{\n  \"assets\": [\n"
              "    {\"address\": \"GameConfig\", \"file\": \"config/GameConfig.json\", \"kind\": \"json\"},\n"
              "    {\"address\": \"Level1\", \"file\": \"levels/Level1.json\", \"kind\": \"template\"},\n"
              "    {\"address\": \"Level1001\", \"file\": \"levels/special/Level1001.json\", \"kind\": \"template\"},\n"
              "    {\"address\": \"LevelFinish\", \"file\": \"audio/LevelFinish.ogg\", \"kind\": \"audio\"},\n"
              "    {\"address\": \"CoinItem\", \"file\": \"ui/CoinItem.json\", \"kind\": \"template\"}\n"
              "  ]\n}\n");
    // Rewriting its own output changes nothing.
    EXPECT_EQ(CatalogLevels::Rewrite(
                  *rewritten, {{"Level1", "levels/Level1.json"}, {"Level1001", "levels/special/Level1001.json"}}),
              rewritten);
}

TEST(CatalogLevels, RefusesTextThatIsNoCatalog)
{
    // In turn: no text, an array at the top, assets that are no array, an entry that is no object,
    // and an array left open.
    for (const char* text : {"", "[1, 2]", "{\"assets\": 3}", "{\"assets\": [1]}", "{\"assets\": ["}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CatalogLevels::Rewrite(text, {}).has_value());
    }
}

TEST(CatalogLevels, LevelAddressesAreLevelAndADecimalNumber)
{
    struct Case {
        const char* address;
        bool level;
    };
    // A leading zero is refused, which leaves one spelling for each number.
    const Case cases[] = {{"Level1", true},   {"Level200", true}, {"Level1001", true},
                          {"Level", false},   {"Level07", false}, {"LevelFinish", false},
                          {"Level1a", false}, {"level3", false},  {"Level-1", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CatalogLevels::IsLevelAddress(c.address), c.level) << c.address;
    }
}
