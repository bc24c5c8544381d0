// The shipped level set against the configuration: every level the game can ask for exists, reads, is proven
// solvable and differs from every other, and the numbered levels never get easier over a window of ten.
#include <levelgen/BoardKey.hpp>
#include <levelgen/Difficulty.hpp>

#include <board/LevelReader.hpp>
#include <board/Solver.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

// The path is taken relative to GS_CONTENT_DIR. A file that cannot be opened gives the parser no
// input, so parse throws and the test fails there instead of going on with an empty document.
json ReadJson(const std::string& relative)
{
    std::ifstream in(std::string(GS_CONTENT_DIR) + "/" + relative);
    return json::parse(in);
}

// Both tests get a freshly read configuration and catalog. The lookups use at(), which throws on a
// missing key, so a renamed setting fails the test before its body runs.
class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() : config(ReadJson("config/GameConfig.json"))
    {
        const json assets = ReadJson("catalog.json").at("assets");
        for (const json& entry : assets) {
            catalog[entry.at("address").get<std::string>()] = entry.at("file").get<std::string>();
        }
        levelMax = config.at("LevelConfig").at("LevelMax").get<int>();
        for (const json& special : config.at("SpecialLevels")) {
            for (const json& info : special.at("specialLevelInfos")) {
                // The ids of all challenge entries go into one flat list, in file order. An id may
                // stand in it more than once, which the solving loop below allows for.
                specialIds.push_back(info.at("LevelId").get<int>());
            }
        }
    }

    // Builds the catalog address from the number, so 12 looks up "Level12". An absent entry comes
    // back as nullopt, leaving it to the caller to report or skip it.
    std::optional<std::string> FileOf(int id) const
    {
        const auto it = catalog.find("Level" + std::to_string(id));
        return it == catalog.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    json config;
    std::map<std::string, std::string> catalog;
    int levelMax = 0;
    std::vector<int> specialIds;
};

// The board is kept beside its solution because the difficulty measure needs both after the
// solving loop has ended.
struct Proven {
    solver::Board board;
    solver::SolveResult result;
};

} // namespace

TEST_F(ShippedLevels, EveryLevelTheConfigurationNamesIsInTheCatalog)
{
    // With no numbered levels the loop below would pass without checking anything, so the test
    // stops here.
    ASSERT_GE(levelMax, 1);
    for (int id = 1; id <= levelMax; ++id) {
        EXPECT_TRUE(FileOf(id).has_value()) << "Level" << id << " has no catalog entry";
    }
    for (int id : specialIds) {
        EXPECT_TRUE(FileOf(id).has_value()) << "challenge layout Level" << id << " has no catalog entry";
        // Both kinds share the "Level" addresses. With levelMax 200, a challenge id of 150 would
        // fetch the board of numbered level 150.
        EXPECT_GT(id, levelMax) << "challenge layout " << id << " clashes with a numbered level";
    }
    const int challenges = config.at("challengeMaxIndex").get<int>();
    EXPECT_GE(static_cast<int>(config.at("SpecialLevels").size()), challenges)
        << "each of the day's challenges reads its own entry";
    const int loop = config.at("levelLoopId").get<int>();
    EXPECT_TRUE(loop >= 1 && loop <= levelMax) << "play continues at level " << loop;
    for (const json& info : config.at("LevelConfig").at("LevelInfos")) {
        const int id = info.at("LevelID").get<int>();
        EXPECT_TRUE(id >= 1 && id <= levelMax) << "a level text for level " << id;
    }
    // A level entry nobody can reach is a leftover of an older set.
    for (const auto& [address, file] : catalog) {
        // Keeps only "Level" followed by digits: "Level7" goes on, "LevelMap" is skipped. The size
        // test drops a bare "Level", for which all_of would be true over an empty range and stoi
        // would then throw.
        if (!address.starts_with("Level") || address.size() == 5 ||
            !std::all_of(address.begin() + 5, address.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const int id = std::stoi(address.substr(5));
        EXPECT_TRUE(id <= levelMax || std::find(specialIds.begin(), specialIds.end(), id) != specialIds.end())
            << address << " is in the catalog but no level number or challenge reaches it";
    }
}

TEST_F(ShippedLevels, EveryLevelIsProvenDistinctAndTheCurveNeverFalls)
{
    solver::Solver search;
    std::map<std::string, std::string> seen; // board key -> address
    std::map<int, Proven> proven;
    std::vector<int> ids;
    for (int id = 1; id <= levelMax; ++id) {
        ids.push_back(id);
    }
    // Numbered levels go first, so a challenge layout that repeats one of them is reported as the
    // copy.
    ids.insert(ids.end(), specialIds.begin(), specialIds.end());
    for (int id : ids) {
        const std::string address = "Level" + std::to_string(id);
        const std::optional<std::string> file = FileOf(id);
        // A missing entry is already reported by the test above. Skipping a proven id keeps a
        // layout used by several challenges from being solved again and called a duplicate of
        // itself.
        if (!file || proven.contains(id)) {
            continue;
        }
        const auto read = solver::LevelReader::Load(std::string(GS_CONTENT_DIR) + "/" + *file);
        if (!read.Ok()) {
            // Recorded without ending the test, so one run lists all the bad levels.
            ADD_FAILURE() << address << " is malformed: " << read.Error();
            continue;
        }
        solver::SolveResult result = search.Solve(*read);
        if (result.status != solver::SolveStatus::Solvable) {
            ADD_FAILURE() << address << " (" << *file << ") is " << solver::ToString(result.status);
            continue;
        }
        // emplace leaves an existing entry as it was, so on a clash the iterator names the level
        // that had the board first.
        const auto [at, fresh] = seen.emplace(levelgen::BoardKey::Of(*read), address);
        EXPECT_TRUE(fresh) << address << " is the same board as " << at->second;
        proven[id] = Proven{*read, std::move(result)};
    }

    std::vector<double> scores;
    // Stops at the first unproven level, so scores[i] belongs to level i + 1. A gap leaves the
    // list short, and the size check below then ends the test before scores are compared.
    for (int id = 1; id <= levelMax && proven.contains(id); ++id) {
        scores.push_back(levelgen::Difficulty::Measure(proven[id].board, proven[id].result.moves).score);
    }
    ASSERT_EQ(static_cast<int>(scores.size()), levelMax);
    // A zero-based index into the scores, or -1 when there is no fall. A result of 4 means that
    // scores[4 + Window] is below scores[4], reported as Level5 and the level Window places after
    // it.
    const int fall = levelgen::Difficulty::FirstFall(scores);
    EXPECT_EQ(fall, -1) << std::fixed << std::setprecision(2) << "Level" << fall + 1 + levelgen::Difficulty::Window
                        << " scores "
                        << (fall >= 0 ? scores[static_cast<std::size_t>(fall + levelgen::Difficulty::Window)] : 0.0)
                        << ", below Level" << fall + 1 << " with "
                        << (fall >= 0 ? scores[static_cast<std::size_t>(fall)] : 0.0);

    // The day's challenge takes its time from the entry it stands at but plays a layout drawn from any entry, so
    // the shortest time must leave three seconds for every move of the longest layout's shortest solution.
    int longest = 0;
    int longestId = 0;
    for (int id : specialIds) {
        if (proven.contains(id) && proven[id].result.Length() > longest) {
            longest = proven[id].result.Length();
            longestId = id;
        }
    }
    const json& challenges = config.at("SpecialLevels");
    // Bounded by the array too, so a challengeMaxIndex larger than the list, which the first test
    // reports, does not index past its end.
    const int reachable = std::min(static_cast<int>(challenges.size()), config.at("challengeMaxIndex").get<int>());
    for (int index = 0; index < reachable; ++index) {
        const int seconds = challenges[static_cast<std::size_t>(index)].at("challengeTime").get<int>();
        // If the longest solution takes 20 moves, a challenge of 59 seconds fails and one of 60
        // passes.
        EXPECT_GE(seconds, 3 * longest) << "challenge " << index << " gives " << seconds << " s; Level" << longestId
                                        << " needs " << longest << " moves";
    }
}
