/*
 * Checks that the font subset can draw the characters of the game's source literals, its JSON
 * content and a separate text list. TextCollector gathers the characters with the place each was
 * first found, then stb_truetype looks each one up, and everything missing is listed in a single
 * failure. A second test runs the collector on a temporary folder to fix how it reports files that
 * do not parse.
 */
#include "TextCollector.hpp"

#include <TempContentFolder.hpp>

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using gs::test::TextCollector;

const std::filesystem::path kRoot = GS_SOURCE_DIR;
const std::filesystem::path kFont = kRoot / "content/fonts/NotoSansSC-Subset.otf";

// Pads to at least four digits and grows beyond that: U+0041, but U+1F600.
std::string Hex(char32_t cp)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// Splits the code point into groups of six bits from the low end; the lead byte takes what
// remains. U+5B8C needs three bytes: 0xE5, 0xAE, 0x8C.
std::string Utf8(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The blanks that may have a glyph with no outline; for other characters an empty glyph counts as
// missing.
bool IsSpace(char32_t cp)
{
    return cp == U' ' || cp == U'\u3000' || cp == U'\u00A0';
}

TEST(FontCoverage, EveryCharacterOfTheGamesTextsHasAGlyph)
{
    std::ifstream in(kFont, std::ios::binary);
    ASSERT_TRUE(in) << kFont << " is missing: run tools/fontsubset/build.sh";
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_LT(data.size(), 1024U * 1024U) << kFont << " should stay a small subset";

    // The font info points into data instead of copying it, so data must stay alive and unchanged
    // while glyphs are looked up.
    stbtt_fontinfo font{};
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    ASSERT_GE(offset, 0);
    ASSERT_NE(stbtt_InitFont(&font, data.data(), offset), 0) << kFont << " is not a font stb_truetype reads";

    TextCollector texts(kRoot);
    texts.AddSources("game");
    texts.AddJson("content");
    texts.AddTextFile("tools/fontsubset/texts.txt");
    for (const auto& error : texts.Errors()) {
        ADD_FAILURE() << error;
    }
    // If nothing were collected, the glyph loop below would pass without checking anything.
    ASSERT_GT(texts.Found().size(), 100U) << "the game's texts were not found under " << kRoot;
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) {
        EXPECT_NE(stbtt_FindGlyphIndex(&font, static_cast<int>(cp)), 0) << "ASCII " << Hex(cp) << " missing";
    }

    std::string missing;
    for (const auto& [cp, place] : texts.Found()) {
        const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        // A glyph without an outline draws nothing, which is as bad as no glyph.
        if (glyph == 0 || (!IsSpace(cp) && stbtt_IsGlyphEmpty(&font, glyph) != 0)) {
            missing += "\n  " + Utf8(cp) + " (" + Hex(cp) + ") from " + place;
        }
    }
    EXPECT_TRUE(missing.empty()) << kFont.filename().string()
                                 << " lacks characters of the game's texts; run tools/fontsubset/build.sh:" << missing;
}

TEST(FontCoverage, ABrokenTextFileIsReportedByName)
{
    gs::test::TempContentFolder folder;
    folder.Write("content/good.json", R"({"tip": "完美"})");
    folder.Write("content/bad.json", R"({"tip": "完美")");
    // 0xE9 opens a three-byte UTF-8 sequence but a quote follows, so the JSON parser itself
    // rejects the file.
    folder.Write("content/latin1.json", std::vector<std::uint8_t>{'"', 0xE9, '"'});

    TextCollector texts(folder.Root());
    texts.AddJson("content");

    EXPECT_EQ(texts.Errors(),
              (std::vector<std::string>{"content/bad.json: not JSON", "content/latin1.json: not JSON"}));
    EXPECT_EQ(texts.Found().count(U'完'), 1U);
    // bad.json holds the same character and sorts first, so this also shows that a file that fails
    // to parse adds no characters.
    EXPECT_EQ(texts.Found().at(U'完'), "content/good.json");
}

} // namespace
