/*
 * Feeds small hand-written C++ sources and byte strings to the two static methods of TextCollector
 * and compares whole results, so both a missed text and an extra one fail. No files are read here.
 */
#include "TextCollector.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gs::test::TextCollector;

struct LiteralCase {
    const char* name;
    std::string source;
    std::vector<std::string> literals;
};

// A scanner fault here would silently leave texts out of the font check, so each way a literal
// can be written, hidden or faked is covered.
TEST(TextCollector, FindsEveryKindOfStringLiteralAndNothingElse)
{
    // A backslash is dropped and the character after it kept: the source f("a\"b"); gives a"b. In
    // a raw string the quote after q is content, as only )x" ends it.
    const std::vector<LiteralCase> cases = {
        {"plain", R"(Log::Info("加载音频：" + name);)", {"加载音频："}},
        {"line comment", "// \"注释\"\nauto a = \"购买\";", {"购买"}},
        {"block comment", "/* \"块\"\n \"行\" */ f(\"锁定\");", {"锁定"}},
        {"escaped quote", R"(f("a\"b");)", {"a\"b"}},
        {"character literals", R"(char q = '"'; char e = '\''; f("x");)", {"x"}},
        {"raw string with delimiter", "f(R\"x(原始 \"q\" )\")x\");", {"原始 \"q\" )\""}},
        {"prefixed raw string", "f(u8R\"(甲)\");", {"甲"}},
        {"identifier ending in R", "FOR\"(no)\"", {"(no)"}},
        {"digit separator", "int n = 1'000; f(\"完美\");", {"完美"}},
        {"unterminated block comment", "f(\"a\"); /* \"b\"", {"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCollector::StringLiterals(c.source), c.literals) << c.name;
    }
}

TEST(TextCollector, DecodesUtf8AndRefusesBrokenSequences)
{
    std::u32string out;
    ASSERT_TRUE(TextCollector::DecodeUtf8("a关！😀", out));
    EXPECT_EQ(out, U"a关！😀");
    for (const std::string broken : {"\xE5\x85", "\xFF", "a\x85", "\xE5\x41\x85"}) {
        out.clear();
        // In turn: a three-byte sequence cut short, a byte that cannot start one, a continuation
        // byte without a lead, and a lead followed by an ASCII letter. The size is printed because
        // the bytes are not printable text.
        EXPECT_FALSE(TextCollector::DecodeUtf8(broken, out)) << broken.size();
    }
}

} // namespace
