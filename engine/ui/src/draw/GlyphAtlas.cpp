/*
 * Bakes a font into one single-channel texture and keeps, per character, where its picture lies
 * and how to place it. Load reads the file, collects the characters the font covers, packs them
 * into the smallest height that holds them and converts the metrics to texels at the bake height.
 * A small white patch shares the texture, so plain rectangles can be drawn without changing the
 * source. After that, Find and Require only look glyphs up, and nothing is baked on demand.
 */
#include <engine/ui/draw/GlyphAtlas.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/base/Utf8.hpp>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

constexpr int AtlasWidth = 2048;
constexpr int MaxAtlasHeight = 4096;
constexpr int WhitePatch = 4;

// Pads to at least four digits: 'A' becomes U+0041. The longest result, eight digits with the
// prefix and the terminator, takes 11 of the 16 bytes.
std::string Hex(char32_t character)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character));
    return buffer;
}

} // namespace

char32_t GlyphAtlas::NextCharacter(std::string_view text, std::size_t& offset)
{
    return NextCodePoint(text, offset);
}

bool GlyphAtlas::Load(const std::filesystem::path& fontFile, float bakeHeight)
{
    _file = fontFile;
    _bakeHeight = bakeHeight;
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) {
        EngineLog::Error("Font \"" + fontFile.string() + "\": cannot be read; texts will not show");
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font{};
    // An empty file is turned away before stb_truetype sees it, since it has no length to check
    // against and an empty vector may have no data pointer.
    const int fontOffset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (fontOffset < 0 || stbtt_InitFont(&font, data.data(), fontOffset) == 0) {
        EngineLog::Error("Font \"" + fontFile.string() + "\": not a TrueType or OpenType font; texts will not show");
        return false;
    }

    std::vector<int> characters;
    // Glyph index 0 is the font's missing glyph, so those characters are left out and Require can
    // report them. Code points above 0xFFFF are not scanned and end up as blanks.
    for (int cp = 0x20; cp <= 0xFFFF; ++cp) {
        if (stbtt_FindGlyphIndex(&font, cp) != 0) {
            characters.push_back(cp);
        }
    }
    std::vector<stbtt_packedchar> packed(characters.size());
    std::vector<std::uint8_t> pixels;
    int height = 512;
    bool done = false;
    // Tries heights 512, 1024, 2048 and 4096. Success leaves by the break inside the loop, before
    // the doubling, so `height` is still the one that was packed when the texture coordinates are
    // computed.
    for (; height <= MaxAtlasHeight && !done; height *= 2) {
        pixels.assign(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pack{};
        if (stbtt_PackBegin(&pack, pixels.data(), AtlasWidth, height, 0, 1, nullptr) == 0) {
            break;
        }
        stbtt_pack_range range{};
        // A size is the em, as a type size means everywhere: the font's own units per em map to `bakeHeight`.
        range.font_size = STBTT_POINT_SIZE(bakeHeight);
        range.array_of_unicode_codepoints = characters.data();
        range.num_chars = static_cast<int>(characters.size());
        range.chardata_for_range = packed.data();
        // The white patch goes first, at the top-left corner.
        stbrp_rect white{};
        // The 4x4 patch gets a border of one empty texel on each side, hence 6x6; the loop below
        // fills from offset 1.
        white.w = WhitePatch + 2;
        white.h = WhitePatch + 2;
        stbtt_PackFontRangesPackRects(&pack, &white, 1);
        std::vector<stbrp_rect> glyphRects(characters.size());
        stbrp_rect* rects = glyphRects.data();
        const int gathered = stbtt_PackFontRangesGatherRects(&pack, &font, &range, 1, rects);
        stbtt_PackFontRangesPackRects(&pack, rects, gathered);
        bool allPacked = white.was_packed != 0;
        // One rectangle without a place fails the whole attempt; nothing is rendered and the next
        // height is tried.
        for (int i = 0; i < gathered && allPacked; ++i) {
            allPacked = rects[i].was_packed != 0;
        }
        if (allPacked) {
            stbtt_PackFontRangesRenderIntoRects(&pack, &font, &range, 1, rects);
            for (int y = 0; y < WhitePatch; ++y) {
                for (int x = 0; x < WhitePatch; ++x) {
                    pixels[static_cast<std::size_t>(white.y + 1 + y) * AtlasWidth +
                           static_cast<std::size_t>(white.x + 1 + x)] = 255;
                }
            }
            // The centre of the patch: packed at 0, that is (0 + 1 + 2) / 2048. Being two texels
            // from the patch's edge, it reads full white under linear filtering as well.
            _whiteUv = {(static_cast<float>(white.x) + 1.0f + WhitePatch * 0.5f) / AtlasWidth,
                        (static_cast<float>(white.y) + 1.0f + WhitePatch * 0.5f) / static_cast<float>(height)};
            done = true;
        }
        stbtt_PackEnd(&pack);
        if (done) {
            break;
        }
    }
    if (!done) {
        EngineLog::Error("Font \"" + fontFile.string() + "\": " + std::to_string(characters.size()) +
                         " glyphs do not fit a texture; texts will not show");
        return false;
    }

    const float scale = stbtt_ScaleForMappingEmToPixels(&font, bakeHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    // The font's descent is negative below the baseline, so subtracting it adds: 800, -200 and a
    // gap of 100 make 1100 font units.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
    // From the font's own units per em, whatever the bake asked for.
    _emTexels = scale / stbtt_ScaleForMappingEmToPixels(&font, 1.0f);

    _glyphs.clear();
    _glyphs.reserve(characters.size());
    const float invWidth = 1.0f / AtlasWidth;
    const float invHeight = 1.0f / static_cast<float>(height);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // `packed` was filled in the order of `characters`, so the same index serves both.
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        glyph.uvMin = {p.x0 * invWidth, p.y0 * invHeight};
        glyph.uvMax = {p.x1 * invWidth, p.y1 * invHeight};
        // stb_truetype measures y downwards from the baseline and the interface upwards, hence the
        // sign: a yoff of -20 becomes a top edge 20 above the baseline.
        glyph.bearing = {p.xoff, -p.yoff};
        glyph.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        glyph.advance = p.xadvance;
        _glyphs.emplace(static_cast<char32_t>(characters[i]), glyph);
    }
    _blank = Glyph{};
    // A missing character still moves the pen by half the bake height, so the gap shows in the
    // text.
    _blank.advance = bakeHeight * 0.5f;
    _width = AtlasWidth;
    _height = height;
    _pixels = std::move(pixels);
    return true;
}

const Glyph* GlyphAtlas::Find(char32_t character) const
{
    const auto found = _glyphs.find(character);
    return found != _glyphs.end() ? &found->second : nullptr;
}

const Glyph& GlyphAtlas::Require(char32_t character)
{
    if (const Glyph* glyph = Find(character)) {
        return *glyph;
    }
    // insert reports true only for a new entry, so a character is warned about once and not on
    // each frame that draws it.
    if (_warned.insert(character).second) {
        EngineLog::Warning("Font \"" + _file.string() + "\" has no glyph for " + Hex(character) +
                           "; it shows as a blank");
    }
    return _blank;
}

} // namespace engine
