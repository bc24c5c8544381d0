/*
 * Checks that UTF-8 decoding yields whole code points for valid text and one U+FFFD for each byte
 * it cannot use, and that validation agrees.
 */
#include <engine/base/Utf8.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, DecodesValidSequencesAndReplacesEachBadByte)
{
    struct Case {
        std::string text;
        std::u32string decoded;
        bool valid;
    };
    const Case cases[] = {
        {"a\xE9\x87\x91", U"a\u91D1", true},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!", true},
        {"\xE9\x87", U"\uFFFD\uFFFD", false},                     // cut short
        {"\xC3(", U"\uFFFD(", false},                             // no continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},                     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // The loop has no increment because NextCodePoint moves i itself: past a whole valid
        // sequence, or past one bad byte, so "\xE9\x87" gives two replacements.
        for (std::size_t i = 0; i < c.text.size();) {
            decoded += engine::NextCodePoint(c.text, i);
        }
        EXPECT_EQ(decoded, c.decoded) << c.text;
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.text;
    }
    // Here the bad byte becomes a plain question mark.
    EXPECT_EQ(engine::PrintableUtf8("ok\xFF"), "ok?");
}

} // namespace
