/*
 * Feeds the level reader sound and broken level JSON, from sample files through Load and from text
 * through Parse, and checks the board or the error that comes back. Level builds a small scene
 * around a column list, column fields and the fields of a second figure, so a case changes just
 * the part it is about. Broken texts run as rows of a parameterised table against whole messages;
 * separate tests take the error by its parts and cover deep nesting and a missing file.
 */
#include <board/LevelReader.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

using solver::LevelReader;

namespace {

const std::filesystem::path DataDir = GS_SOLVER_TEST_DATA;

// One column of two figures, the second hidden; `columnFields` and `viewFields` are spliced in.
std::string Level(const std::string& columns, const std::string& columnFields = R"("columnState": "Normal")",
                  const std::string& secondView = R"("_playerID": "B", "_playerEnum": "Question")")
{
    // The expected JSON paths depend on this shape: LevelView is nodes[0].components[0], the
    // column (component 11) is in nodes[0].children[0], and its figures 21 and 22 are the children
    // of that node, so a fault in secondView shows up under nodes[0].children[0].children[1]. A
    // comma follows columnFields, so it must hold at least one field; secondView fills its object
    // alone and may leave fields out, as the case without a kind does.
    return R"({"nodes": [{"name": "Level", "components": [{"type": "LevelView", "fields": {"_columns": )" + columns +
           R"(}}], "children": [{"id": 10, "name": "Column", "components": [{"id": 11, "type": "ColumnController",
           "fields": {)" +
           columnFields +
           R"(, "PlayerViews": [{"component": 21}, {"component": 22}]}}],
           "children": [{"name": "P1", "components": [{"id": 21, "type": "PlayerView", "fields": {"_playerID": 0}}]},
                        {"name": "P2", "components": [{"id": 22, "type": "PlayerView", "fields": {)" +
           secondView + R"(}}]}]}]}]})";
}

// The name becomes part of the test's name, so it must be unique in the table and free of spaces
// and punctuation.
struct BrokenFile {
    const char* name;
    std::string text;
    std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenFile; without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenLevel : public testing::TestWithParam<BrokenFile> {};

} // namespace

TEST(LevelReader, ReadsColumnsFiguresRolesAndSpareState)
{
    const auto result = LevelReader::Load((DataDir / "Level2.json").string());
    ASSERT_TRUE(result.Ok()) << result.Error();
    // Both empty columns print as "-", so the text alone does not tell the spare one from the
    // normal one; the checks of spare and capacity below do.
    EXPECT_EQ(result->Describe(), "?A A C | A A | C C C | - | -");
    ASSERT_EQ(result->columns.size(), 5u);
    EXPECT_EQ(result->columns[0].capacity, 4);
    EXPECT_TRUE(result->columns[4].spare);
    EXPECT_EQ(result->columns[4].capacity, 0);

    // The second argument gives the spare columns their segments: column 4 grows from 0 to 2,
    // while the normal column 0 keeps its 4.
    const auto grown = LevelReader::Load((DataDir / "Level2.json").string(), 2);
    ASSERT_TRUE(grown.Ok());
    EXPECT_EQ(grown->columns[4].capacity, 2);
    EXPECT_EQ(grown->columns[0].capacity, 4);
    EXPECT_EQ(LevelReader::LevelName((DataDir / "Level2.json").string()), "Level2");
}

TEST(LevelReader, NumbersAndNamesMeanTheSame)
{
    const auto names = LevelReader::Parse(Level(R"([{"component": 11}])"), "L.json");
    // The second figure is B and hidden in both texts, written as "B" and "Question" or as 1 and
    // 1. The column state differs on purpose between them: "Normal" in the first and 1, a spare
    // column, in the second, which still keeps its two figures.
    const auto numbers = LevelReader::Parse(
        Level(R"([{"component": 11}])", R"("columnState": 1)", R"("_playerID": 1, "_playerEnum": 1)"), "L.json");
    ASSERT_TRUE(names.Ok()) << names.Error();
    ASSERT_TRUE(numbers.Ok()) << numbers.Error();
    EXPECT_EQ(names->Describe(), "A ?B");
    EXPECT_EQ(numbers->Describe(), "A ?B");
    EXPECT_FALSE(names->columns[0].spare);
    EXPECT_TRUE(numbers->columns[0].spare);
}

TEST_P(BrokenLevel, NamesTheFileAndThePlace)
{
    const auto result = LevelReader::Parse(GetParam().text, "Level7.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), GetParam().error);
}

// The error by its parts: the level file, the JSON path of the fault (none when the file as a whole is wrong) and
// what is wrong, so a tool can point at the place without taking the text apart.
TEST(LevelReader, TheErrorNamesFileAndFieldApart)
{
    const struct {
        const char* name;
        LevelReader::Result result;
        // The parts in order are file, JSON path and message. Error() joins them with ": " and
        // leaves out an empty path, which gives "Level7.json: malformed JSON at byte 12" in the
        // table further down.
        engine::LoadError error;
    } cases[] = {
        {"truncated",
         LevelReader::Parse(R"({"nodes": [)", "Level7.json"),
         {"Level7.json", "", "malformed JSON at byte 12"}},
        {"column twice",
         LevelReader::Parse(Level(R"([{"component": 11}, {"component": 11}])"), "Level7.json"),
         {"Level7.json", "nodes[0].components[0].fields._columns[1]", "column 11 is listed twice"}},
        {"no such file",
         LevelReader::Load((DataDir / "NoSuchLevel.json").string()),
         {(DataDir / "NoSuchLevel.json").string(), "", "cannot be opened"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result.Ok());
        EXPECT_EQ(c.result.Value(), nullptr);
        EXPECT_EQ(c.result.Problem(), c.error);
        // The fault that ended the load is held by Problem() alone and is not repeated in this
        // list.
        EXPECT_TRUE(c.result.Problems().empty());
    }
    const auto sound = LevelReader::Parse(Level(R"([{"component": 11}])"), "Level7.json");
    ASSERT_TRUE(sound.Ok());
    EXPECT_TRUE(sound.Error().empty());
}

// Some rows also pin down where and in which order the reader checks. The truncated text has 11
// bytes, so byte 12 is one past its end. In NoLevelView the component sits on a child node, which
// does not count, as only root nodes are searched. In FiveFigures none of the ids 5 to 9 exists,
// yet the error is about the number of figures, so the size of the list is checked before its
// references are looked up.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevel,
    testing::Values(
        BrokenFile{"Truncated", R"({"nodes": [)", "Level7.json: malformed JSON at byte 12"},
        BrokenFile{"NotAnObject", "[1]", "Level7.json: expected an object with \"nodes\", got [1]"},
        BrokenFile{"NoLevelView", R"({"nodes": [{"name": "a", "children": [{"name": "b", "components":
            [{"type": "LevelView", "fields": {"_columns": []}}]}]}]})",
                   "Level7.json: nodes: no root node has a LevelView component"},
        BrokenFile{"ColumnsNotAList", Level(R"({"component": 11})"),
                   "Level7.json: nodes[0].components[0].fields._columns: expected a list of ColumnController "
                   "references"},
        BrokenFile{"NoColumns", Level("[]"),
                   "Level7.json: nodes[0].components[0].fields._columns: a level needs at least one column"},
        BrokenFile{"UnknownColumnId", Level(R"([{"component": 11}, {"component": 99}])"),
                   "Level7.json: nodes[0].components[0].fields._columns[1]: no component has id 99"},
        BrokenFile{"ColumnIsNotAColumn", Level(R"([{"component": 21}])"),
                   "Level7.json: nodes[0].components[0].fields._columns[0]: component 21 is a PlayerView, not a "
                   "ColumnController"},
        BrokenFile{"NodeReferenceForColumn", Level(R"([{"node": 10}])"),
                   "Level7.json: nodes[0].components[0].fields._columns[0]: expected a component reference "
                   "{\"component\": id}, got {\"node\":10}"},
        BrokenFile{"ColumnTwice", Level(R"([{"component": 11}, {"component": 11}])"),
                   "Level7.json: nodes[0].components[0].fields._columns[1]: column 11 is listed twice"},
        BrokenFile{"BadColumnState", Level(R"([{"component": 11}])", R"("columnState": "Tall")"),
                   "Level7.json: nodes[0].children[0].components[0].fields.columnState: expected 0-1 or "
                   "\"Normal\"..\"Spare\", got \"Tall\""},
        BrokenFile{"KindOutOfRange", Level(R"([{"component": 11}])", R"("columnState": 0)", R"("_playerID": 12)"),
                   "Level7.json: nodes[0].children[0].children[1].components[0].fields._playerID: expected 0-11 or "
                   "\"A\"..\"L\", got 12"},
        BrokenFile{"KindMissing", Level(R"([{"component": 11}])", R"("columnState": 0)", R"("_playerEnum": 0)"),
                   "Level7.json: nodes[0].children[0].children[1].components[0].fields._playerID: missing: every "
                   "figure needs a kind"},
        BrokenFile{"BadRole",
                   Level(R"([{"component": 11}])", R"("columnState": 0)", R"("_playerID": 1, "_playerEnum": "Hidden")"),
                   "Level7.json: nodes[0].children[0].children[1].components[0].fields._playerEnum: expected 0-1 or "
                   "\"Normal\"..\"Question\", got \"Hidden\""},
        BrokenFile{"DuplicateId", R"({"nodes": [{"id": 3, "name": "a"}, {"id": 3, "name": "b"}]})",
                   "Level7.json: nodes[1].id: id 3 is used twice"},
        BrokenFile{"FigureInTwoColumns", R"({"nodes": [{"name": "L", "components": [{"type": "LevelView",
            "fields": {"_columns": [{"component": 1}, {"component": 2}]}}], "children": [
            {"name": "c1", "components": [{"id": 1, "type": "ColumnController", "fields": {"PlayerViews": [{"component": 5}]}}]},
            {"name": "c2", "components": [{"id": 2, "type": "ColumnController", "fields": {"PlayerViews": [{"component": 5}]}}]},
            {"name": "p", "components": [{"id": 5, "type": "PlayerView", "fields": {"_playerID": 0}}]}]}]})",
                   "Level7.json: nodes[0].children[1].components[0].fields.PlayerViews[0]: figure 5 stands in two "
                   "places"},
        BrokenFile{"FiveFigures", R"({"nodes": [{"name": "L", "components": [{"type": "LevelView",
            "fields": {"_columns": [{"component": 1}]}}], "children": [
            {"name": "c1", "components": [{"id": 1, "type": "ColumnController", "fields": {"PlayerViews":
              [{"component": 5}, {"component": 6}, {"component": 7}, {"component": 8}, {"component": 9}]}}]}]}]})",
                   "Level7.json: nodes[0].children[0].components[0].fields.PlayerViews: a column holds at most 4 "
                   "figures, got 5"},
        BrokenFile{"ComponentWithoutType", R"({"nodes": [{"name": "a", "components": [{"id": 4}]}]})",
                   "Level7.json: nodes[0].components[0].type: expected a component type name"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST(LevelReader, DeepNestingIsRefusedNotRecursedWithoutBound)
{
    std::string text = R"({"nodes": [{"name": "L"})";
    // Each round opens one more child inside the node that is still open and adds the matching
    // "}]" to the end. The text is therefore well-formed JSON, 5000 children deep, and only the
    // depth limit can refuse it.
    std::string open;
    std::string close;
    for (int i = 0; i < 5000; ++i) {
        open += R"(, "children": [{"name": "n")";
        close += "}]";
    }
    text = R"({"nodes": [{"name": "L")" + open + close + "}]}";
    const auto result = LevelReader::Parse(text, "Deep.json");
    EXPECT_FALSE(result.Ok());
    // Only this part of the message is compared, so the test does not depend on the path reported
    // for the node that is too deep.
    EXPECT_NE(result.Error().find("nested deeper than 64 levels"), std::string::npos) << result.Error();
}

TEST(LevelReader, MissingFileIsAnError)
{
    const auto result = LevelReader::Load((DataDir / "NoSuchLevel.json").string());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), (DataDir / "NoSuchLevel.json").string() + ": cannot be opened");
}
