/*
 * Checks the glyph atlas against the shipped font: it collects the characters of the game's texts
 * and looks each up, then tests the white patch, the fallback for missing characters, failed loads
 * and UTF-8 decoding. The first three tests share one atlas that is loaded on first use, so what
 * it remembers carries over between them within a process. The load failures use fresh atlases
 * instead.
 */
#include "TextCollector.hpp"

#include <LogCapture.hpp>
#include <TempContentFolder.hpp>

#include <engine/ui/draw/GlyphAtlas.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path kRoot = GS_SOURCE_DIR;

// The atlas lives until the process ends, so the font is baked once for all tests that use it. A
// failed load is tried again at the next call, and callers have to check IsLoaded() where they
// depend on it.
engine::GlyphAtlas& Atlas()
{
    static engine::GlyphAtlas atlas;
    if (!atlas.IsLoaded()) {
        atlas.Load(kRoot / "content/fonts/NotoSansSC-Subset.otf");
    }
    return atlas;
}

TEST(GlyphAtlas, HoldsEveryCharacterOfTheGamesTexts)
{
    engine::GlyphAtlas& atlas = Atlas();
    ASSERT_TRUE(atlas.IsLoaded());
    gs::test::TextCollector texts(kRoot);
    texts.AddSources("game");
    texts.AddJson("content");
    texts.AddTextFile("tools/fontsubset/texts.txt");
    // Guards the loop below: if the collector found no texts, nothing would be missing and the
    // test would pass for no reason.
    ASSERT_GT(texts.Found().size(), 100U);
    std::size_t missing = 0;
    for (const auto& [character, place] : texts.Found()) {
        // Spaces and control characters have no ink, so the area check below would wrongly fail
        // them.
        if (character == U' ' || character == U'\u3000' || character == U'\u00A0' || character < 0x20) {
            continue;
        }
        const engine::Glyph* glyph = atlas.Find(character);
        if (glyph == nullptr) {
            // Records the failure and goes on, so one run lists all the missing characters with
            // the place each comes from.
            ADD_FAILURE() << "no glyph for U+" << std::hex << static_cast<unsigned>(character) << " from " << place;
            ++missing;
            continue;
        }
        // A baked glyph has ink inside the atlas, not an empty box.
        EXPECT_GT(glyph->size.x * glyph->size.y, 0.0f) << static_cast<unsigned>(character);
        EXPECT_LE(glyph->uvMax.x, 1.0f);
        EXPECT_LE(glyph->uvMax.y, 1.0f);
    }
    EXPECT_EQ(missing, 0U);
    EXPECT_GT(atlas.LineHeight(), atlas.BakeHeight() * 0.9f);
}

TEST(GlyphAtlas, WhitePatchIsFullyCovered)
{
    engine::GlyphAtlas& atlas = Atlas();
    const glm::vec2 uv = atlas.WhiteUv();
    // Turns the texture coordinate into a pixel by cutting off the fraction: 0.5 in an atlas 512
    // wide is column 256. The pixels are one byte each, row after row.
    const int x = static_cast<int>(uv.x * static_cast<float>(atlas.Width()));
    const int y = static_cast<int>(uv.y * static_cast<float>(atlas.Height()));
    EXPECT_EQ(atlas.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.Width()) +
                             static_cast<std::size_t>(x)],
              255);
}

TEST(GlyphAtlas, MissingCharacterWarnsOncePerCharacterAndDrawsBlank)
{
    engine::GlyphAtlas& atlas = Atlas();
    gs::test::LogCapture log;
    const char32_t absent = U'\U0001F600';
    // The reference is read after two more calls to Require, so it has to stay valid while other
    // characters are asked for.
    const engine::Glyph& first = atlas.Require(absent);
    atlas.Require(absent);
    atlas.Require(U'\U0001F601');
    EXPECT_EQ(first.size.x, 0.0f);
    EXPECT_GT(first.advance, 0.0f);
    const std::vector<std::string> lines = log.Texts(engine::LogLevel::Warning);
    // Three requests for two different characters give two warnings. The atlas is shared, so a
    // test that asked for either one earlier in the same process would break this count.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NE(lines[0].find("U+1F600"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("U+1F601"), std::string::npos) << lines[1];
}

TEST(GlyphAtlas, UnreadableFontsAreErrorsNamingTheFile)
{
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    const std::filesystem::path garbage = folder / "garbage.otf";
    std::ofstream(garbage) << "not a font at all";
    const std::filesystem::path empty = folder / "empty.otf";
    std::ofstream{empty};
    for (const std::filesystem::path& file : {folder / "absent.otf", garbage, empty}) {
        // A new log and a new atlas for each file keep the count at exactly one error per failed
        // load.
        gs::test::LogCapture log;
        engine::GlyphAtlas atlas;
        EXPECT_FALSE(atlas.Load(file));
        EXPECT_FALSE(atlas.IsLoaded());
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1U) << file;
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    }
}

TEST(GlyphAtlas, DecodesUtf8AndReplacesMalformedBytes)
{
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xE9\x87\x91", U"a\u91D1"}, {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"\xE9\x87", U"\uFFFD\uFFFD"}, {"\xFFx", U"\uFFFDx"},
        {"\xC3(", U"\uFFFD("},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        // NextCharacter moves i forward itself, so it must consume at least one byte even on bad
        // input or this loop would not end. A cut-off sequence gives one replacement per byte, as
        // E9 87 gives two, while C3 before a bracket consumes only the C3 and keeps the bracket.
        for (std::size_t i = 0; i < c.text.size();) {
            decoded += engine::GlyphAtlas::NextCharacter(c.text, i);
        }
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

} // namespace
