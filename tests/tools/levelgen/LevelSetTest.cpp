/*
 * Builds small level sets in a throwaway content folder and checks them as a whole: distinct
 * solvable boards, scores that hold up against the level ten before, repeatable output and correct
 * file changes. Each test starts from the fixture's folder and options. Build makes the set in
 * memory; Files, Differences and Write then relate it to a folder.
 */
#include "TempContentFolder.hpp"

#include <levelgen/BoardKey.hpp>
#include <levelgen/LevelSet.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

using levelgen::LevelSet;

namespace {

// Has no level entries, so a built set must report the catalog as changed.
constexpr const char* Catalog =
    "{\n  \"assets\": [\n"
    "    {\"address\": \"GameConfig\", \"file\": \"config/GameConfig.json\", \"kind\": \"json\"}\n"
    "  ]\n}\n";

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content folder with the first two hand-made levels and a catalog without levels.
class SmallSet : public ::testing::Test {
protected:
    SmallSet()
    {
        // The build reads its kept levels from the content folder, so both files must be there
        // before Build runs.
        for (const char* name : {"Level1", "Level2"}) {
            folder.Write(std::string("levels/") + name + ".json",
                         Read(std::string(GS_CONTENT_DIR) + "/levels/" + name + ".json"));
        }
        folder.Write("catalog.json", Catalog);
        // Fourteen levels with two kept leave twelve to generate, and levels 11 to 14 have a level
        // ten before them to be compared with.
        options.count = 14;
        options.keep = 2;
        options.attempts = 3;
        options.contentDir = folder.Root().string();
    }

    gs::test::TempContentFolder folder;
    LevelSet::Options options;
};

} // namespace

TEST_F(SmallSet, EveryLevelIsProvenDistinctAndNeverBelowTheLevelTenBefore)
{
    const LevelSet set = LevelSet::Build(options);
    // Stops the test on a wrong size, since entries are indexed further down.
    ASSERT_EQ(set.numbered.size(), 14u);
    ASSERT_EQ(set.specials.size(), 10u);
    std::set<std::string> keys;
    std::vector<double> scores;
    for (const auto* list : {&set.numbered, &set.specials}) {
        for (const levelgen::BuiltLevel& level : *list) {
            SCOPED_TRACE(level.Address());
            EXPECT_EQ(level.result.status, solver::SolveStatus::Solvable);
            // One set of keys serves both lists, so a numbered board that returns as a special
            // fails too, even with its kinds renamed or its columns reordered.
            EXPECT_TRUE(keys.insert(levelgen::BoardKey::Of(level.board)).second) << "duplicate board";
        }
    }
    for (const levelgen::BuiltLevel& level : set.numbered) {
        scores.push_back(level.difficulty.score);
    }
    EXPECT_EQ(levelgen::Difficulty::FirstFall(scores), -1);
    // Index 2 is Level3, the first level that is generated and not kept.
    EXPECT_TRUE(set.numbered[0].kept && set.numbered[1].kept && !set.numbered[2].kept);
    EXPECT_EQ(set.specials.front().Address(), "Level1001");
}

TEST_F(SmallSet, TheSameSeedGivesTheSameFilesAnotherSeedOtherLevels)
{
    const auto first = LevelSet::Build(options).Files(options.contentDir);
    // Compares paths and contents of all files in one go.
    EXPECT_EQ(LevelSet::Build(options).Files(options.contentDir), first);
    options.seed += 1;
    const auto other = LevelSet::Build(options).Files(options.contentDir);
    // The catalog names addresses and files, not boards, so another seed leaves it as it was.
    EXPECT_EQ(other.at("catalog.json"), first.at("catalog.json"));
    EXPECT_NE(other.at("levels/Level3.json"), first.at("levels/Level3.json"));
    // Kept levels are read, never written.
    EXPECT_FALSE(first.contains("levels/Level1.json"));
    EXPECT_TRUE(first.contains("levels/special/Level1010.json"));
}

TEST_F(SmallSet, WriteRemovesStaleLevelFilesAndLeavesNothingToChange)
{
    const LevelSet set = LevelSet::Build(options);
    // Level15 lies past the count of 14 and Level1999 past the ten specials, 1001 to 1010, so both
    // are stale. Notes.json has no level address and must survive.
    folder.Write("levels/Level15.json", "{}");
    folder.Write("levels/special/Level1999.json", "{}");
    folder.Write("levels/Notes.json", "{}");
    // Taken before Write, while the stale files still exist; they count as differences although
    // the set holds nothing for them.
    const std::vector<std::string> before = set.Differences(options.contentDir);
    EXPECT_NE(std::find(before.begin(), before.end(), "levels/Level15.json"), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), "levels/special/Level1999.json"), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), "catalog.json"), before.end());

    set.Write(options.contentDir);
    EXPECT_TRUE(set.Differences(options.contentDir).empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "levels/Level15.json"));
    EXPECT_TRUE(std::filesystem::exists(folder.Root() / "levels/Notes.json"));
    const std::string catalog = Read(folder.Root() / "catalog.json");
    EXPECT_NE(catalog.find("{\"address\": \"Level14\", \"file\": \"levels/Level14.json\", \"kind\": \"template\"}"),
              std::string::npos);
}

TEST_F(SmallSet, AKeptLevelThatCannotBeReadOrSolvedStopsTheBuild)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // A null text stands for a missing file.
    const Case cases[] = {
        {"{\"nodes\": 3}", "levels/Level2.json: nodes: expected an array of nodes"},
        {nullptr, "levels/Level2.json: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.text != nullptr) {
            folder.Write("levels/Level2.json", c.text);
        } else {
            // The case before left its broken file here, so it has to be removed to get a missing
            // one.
            std::filesystem::remove(folder.Root() / "levels/Level2.json");
        }
        try {
            LevelSet::Build(options);
            // Reached only when Build does not throw; without it such a build would pass
            // unnoticed.
            ADD_FAILURE() << "built without its second level";
        } catch (const std::runtime_error& e) {
            // Looks for the message inside the text, so the exception may say more around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
