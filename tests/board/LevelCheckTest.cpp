/*
 * Runs the level checker in-process and compares its exit code, its text or JSON lines and its
 * error stream. Each test passes an argument list to Check, which hands LevelCheck::Run two string
 * streams and returns both texts with the code. The move counts, names and verdicts rest on the
 * sample levels in DataDir. The malformed level is written to a temporary folder instead, which
 * keeps the count at three for the run over the whole of DataDir.
 */
#include <board/LevelCheck.hpp>

#include "TempContentFolder.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using solver::LevelCheck;

namespace {

const std::string DataDir = GS_SOLVER_TEST_DATA;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome Check(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = LevelCheck::Run(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(LevelCheck, FolderInNaturalOrderWithSummaryAndFailingExitCode)
{
    const Outcome run = Check({DataDir});
    EXPECT_EQ(run.code, 1); // Level10 is locked
    EXPECT_TRUE(run.out.starts_with("Level1: solvable in 3 moves (states explored ")) << run.out;
    std::istringstream lines(run.out);
    std::vector<std::string> names;
    // The text before the first colon is the level's name, and the summary line gives "3 levels"
    // the same way. By plain string order Level10 would come before Level2, so the list below also
    // proves that the numbers are compared as numbers.
    for (std::string line; std::getline(lines, line);) {
        names.push_back(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level2", "Level10", "3 levels"}));
    EXPECT_NE(run.out.find("Level2: solvable in 2 moves"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Level10: unsolvable"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 levels: 2 solvable, 1 unsolvable, 0 unknown, 0 malformed"), std::string::npos);
}

TEST(LevelCheck, SolvableFilesExitZeroAndPrintMoves)
{
    const Outcome run = Check({"--moves", DataDir + "/Level1.json", DataDir + "/Level2.json"});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\n  moves: "), std::string::npos) << run.out;
    // Level2 is "?A A C | A A | C C C" plus two empty columns: C goes to column 2, which uncovers
    // the hidden A, and then both A's go to column 1.
    EXPECT_NE(run.out.find("\n  moves: 0>2 0>1\n"), std::string::npos) << run.out;
}

TEST(LevelCheck, TightBudgetIsUnknownAndFails)
{
    const Outcome run = Check({"--budget", "2", DataDir + "/Level1.json"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Level1: unknown within budget 2 (states explored 2)"), std::string::npos) << run.out;
}

TEST(LevelCheck, JsonLinesCarryTheSolution)
{
    const Outcome run = Check({"--json", DataDir + "/Level2.json", DataDir + "/Missing.json"});
    EXPECT_EQ(run.code, 1);
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const auto level = nlohmann::json::parse(line);
    EXPECT_EQ(level["level"], "Level2");
    EXPECT_EQ(level["status"], "solvable");
    EXPECT_EQ(level["moves"], 2);
    EXPECT_EQ(level["solution"], nlohmann::json::parse("[[0,2],[0,1]]"));
    // The missing file gets no JSON line of its own: the next line is already the summary, which
    // counts it as malformed, and the reason goes to the error stream.
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["summary"]["malformed"], 1);
    EXPECT_NE(run.err.find("Missing.json: no such file or folder"), std::string::npos);
}

TEST(LevelCheck, MalformedFileIsReportedWithItsPlace)
{
    const gs::test::TempContentFolder folder;
    folder.Write("LevelBroken.json",
                 R"({"nodes": [{"name": "L", "components": [{"type": "LevelView", "fields": {}}]}]})");
    const std::string path = (folder.Root() / "LevelBroken.json").string();
    const Outcome run = Check({path});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("LevelBroken: malformed (" + path +
                           ": nodes[0].components[0].fields._columns: expected a list of ColumnController references)"),
              std::string::npos)
        << run.out;
}

TEST(LevelCheck, UsageErrors)
{
    // The first entry spells out its type because the element type of the list is deduced from it;
    // the bare braces after it have none.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--budget"},
                                                 {"--budget", "x", "f"},
                                                 {"--budget", "0", "f"},
                                                 {"--pillars", "5", "f"},
                                                 {"--fast", "f"}}) {
        EXPECT_EQ(Check(args).code, LevelCheck::ExitUsage) << (args.empty() ? "" : args[0]);
    }
}
