/*
 * Checks where the template writer places columns and what text it produces. Written text is
 * compared with shipped level files, or read back through the level reader and compared as a
 * board, so writer and reader are held to the same format. The layout is tested on its own from
 * column counts, without any board.
 */
#include "BoardText.hpp"

#include <levelgen/LevelTemplate.hpp>

#include <board/LevelReader.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

using levelgen::LevelTemplate;

namespace {

std::string Shipped(const std::string& name)
{
    // Binary mode keeps line ends as they are, since the test compares the whole text. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(std::string(GS_CONTENT_DIR) + "/levels/" + name + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(LevelTemplate, RowsOfAtMostFourLongerRowsFirst)
{
    using Places = std::vector<std::pair<double, double>>;
    struct Case {
        int columns;
        Places places;
    };
    const Case cases[] = {
        {1, {{0.0, 0.0}}},
        {3, {{-1.45, 0.0}, {0.0, 0.0}, {1.45, 0.0}}},
        {5, {{-1.45, 1.7}, {0.0, 1.7}, {1.45, 1.7}, {-0.725, -1.7}, {0.725, -1.7}}},
        {10,
         {{-2.175, 3.4},
          {-0.725, 3.4},
          {0.725, 3.4},
          {2.175, 3.4},
          {-1.45, 0.0},
          {0.0, 0.0},
          {1.45, 0.0},
          {-1.45, -3.4},
          {0.0, -3.4},
          {1.45, -3.4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const Places places = LevelTemplate::Layout(c.columns);
        ASSERT_EQ(places.size(), c.places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].first, c.places[i].first, 1e-9) << i;
            EXPECT_NEAR(places[i].second, c.places[i].second, 1e-9) << i;
        }
    }
    // Fifteen columns: four rows of 4, 4, 4 and 3, the last (the spare one) in the front row, which stands where a
    // three-row board's front row does.
    const Places fifteen = LevelTemplate::Layout(15);
    // Rows are 3.4 apart, so they stand at 6.8, 3.4, 0 and -3.4; centred, four rows would have
    // ended at -5.1. Index 11 closes the third row.
    ASSERT_EQ(fifteen.size(), 15u);
    EXPECT_NEAR(fifteen.front().second, 6.8, 1e-9);
    EXPECT_NEAR(fifteen[11].second, 0.0, 1e-9);
    EXPECT_NEAR(fifteen.back().second, -3.4, 1e-9);
    EXPECT_NEAR(fifteen.back().first, 1.45, 1e-9);
}

TEST(LevelTemplate, WritesTheTemplatesTheHandMadeLevelsAre)
{
    // Level4 has a spare column, Level7 hidden figures, Level10 three rows; the same nodes, fields, ids and order.
    for (const char* name : {"Level4", "Level7", "Level10"}) {
        SCOPED_TRACE(name);
        const std::string shipped = Shipped(name);
        const auto read = solver::LevelReader::Parse(shipped, name);
        ASSERT_TRUE(read.Ok()) << read.Error();
        const std::string written = LevelTemplate::Write(*read, name);
        // The ordered parser keeps the fields in written order, where the plain one would sort
        // them and hide a difference. Indenting by one and adding the final newline gives the
        // shipped form.
        EXPECT_EQ(nlohmann::ordered_json::parse(written).dump(1) + "\n", shipped);
        EXPECT_EQ(written.find('\n'), written.size() - 1) << "one line";
    }
}

TEST(LevelTemplate, ASpareColumnMustStandLast)
{
    EXPECT_THROW(LevelTemplate::Write(solver::test::ParseBoard("A | #0 | A"), "Level99"), std::invalid_argument);
    const std::string text = LevelTemplate::Write(solver::test::ParseBoard("A ?B A | B | #0"), "Level99");
    const auto read = solver::LevelReader::Parse(text, "Level99");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read->Describe(), "A ?B A | B | -");
    // The description shows the spare column as a plain empty one, so the flag needs its own
    // check.
    EXPECT_TRUE(read->columns.back().spare);
}
