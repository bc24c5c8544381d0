// Reading outside JSON with bounded nesting, and describing values in a line of bounded length.
#include "engine/base/JsonReader.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonReader;
using nlohmann::json;

// Nested(2) gives "[[]]", arrays inside one another down to the given depth.
std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReaderTest, ReadsUpToTheDepthAndRefusesBeyondItWhereItWentTooDeep)
{
    EXPECT_EQ(JsonReader::Parse<json>(R"({"a": [1, {"b": "[[[["}]})"), json::parse(R"({"a": [1, {"b": "[[[["}]})"))
        << "brackets inside strings do not count";
    // Exactly at the limit is still accepted; one level more is refused below.
    const json deepest = JsonReader::Parse<json>(Nested(JsonReader::MaxDepth));
    // Copying, writing and comparing walk the value recursively: at the limit they must fit the web build's stack.
    const json copy = deepest;
    EXPECT_EQ(copy, deepest);
    EXPECT_EQ(copy.dump(), Nested(JsonReader::MaxDepth));

    // The byte counts from 1 and points at the bracket that opens the first level too many.
    struct Case {
        std::string text;
        std::size_t byte;
    };
    // With a limit of 64, plain nesting fails at byte 65. In the third case the prefix takes 18
    // bytes and the object uses one level, so 63 arrays fit and the 64th, at byte 82, is refused.
    const Case refused[] = {
        {Nested(JsonReader::MaxDepth + 1), JsonReader::MaxDepth + 1},
        {Nested(50000), JsonReader::MaxDepth + 1},
        {R"({"k": "]]]", "v": )" + Nested(100), 18 + JsonReader::MaxDepth}, // the object is the first level
        {Nested(100).substr(0, 100), JsonReader::MaxDepth + 1},             // unfinished as well as too deep
    };
    for (const Case& c : refused) {
        // Cut to 40 characters because one of the texts is 100000 long.
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            [[maybe_unused]] const json value = JsonReader::Parse<json>(c.text);
            ADD_FAILURE() << "not refused";
        } catch (const json::parse_error& error) {
            EXPECT_EQ(error.byte, c.byte);
            EXPECT_EQ(JsonReader::TooDeepNote(error), ": nested deeper than 64 levels");
        }
        // The same input gives a discarded value here instead of an exception.
        EXPECT_TRUE(JsonReader::ParseOrDiscarded<json>(c.text).is_discarded());
    }
    EXPECT_FALSE(JsonReader::ParseOrDiscarded<nlohmann::ordered_json>(Nested(10)).is_discarded());
}

TEST(JsonReaderTest, OtherFaultsKeepTheParsersOwnExceptions)
{
    EXPECT_THROW(JsonReader::Parse<json>("{\"a\": "), json::parse_error);
    // Well-formed JSON, but too large for a double, so it is a range error and not a parse error.
    EXPECT_THROW(JsonReader::Parse<json>("1e999"), json::out_of_range);
    EXPECT_THROW(JsonReader::Parse<json>("[1] [2]"), json::parse_error) << "one value only";
    try {
        JsonReader::Parse<json>("[1,]");
    } catch (const json::parse_error& error) {
        // The note is empty for faults other than depth, so appending it to a message changes
        // nothing.
        EXPECT_EQ(JsonReader::TooDeepNote(error), "");
    }
    EXPECT_TRUE(JsonReader::ParseOrDiscarded<json>("{\"a\": ").is_discarded());
}

TEST(JsonReaderTest, DescribeShowsTheStartOfAnyValue)
{
    json wide = json::array();
    for (int i = 0; i < 100000; ++i) {
        wide.push_back(i);
    }
    // The length limits the whole result, dots included: at 12, one quote, eight letters and three
    // dots make exactly 12. A value that fits, such as 42 at length 2, gets no dots.
    const struct {
        json value;
        std::size_t length;
        std::string shown;
    } cases[] = {
        {json::parse(R"({"a":[1,2.5,null,true],"b":"x"})"), 40, R"({"a":[1,2.5,null,true],"b":"x"})"},
        {"é\"\n", 40, R"("é\"\n")"},
        {std::string(1000000, 'x'), 12, "\"xxxxxxxx..."},
        {wide, 20, "[0,1,2,3,4,5,6,7,..."},
        {JsonReader::Parse<json>(Nested(64)), 10, "[[[[[[[..."},
        {json::parse(R"({"a-very-long-key-indeed": 1})"), 10, "{\"a-ver..."},
        {42, 2, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(JsonReader::Describe(c.value, c.length), c.shown);
    }
    // Without a length argument the result is cut to DescriptionLength.
    EXPECT_EQ(JsonReader::Describe(json(std::string(100, 'y'))).size(), JsonReader::DescriptionLength);
}

} // namespace
