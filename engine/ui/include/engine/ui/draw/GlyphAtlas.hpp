// Every glyph of a font baked once into one coverage bitmap, with a white patch for plain colour quads.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct Glyph {
    // Texture coordinates, v = 0 at the bitmap's top row.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // Bake-size pixels: the bitmap's top-left corner from the pen on the baseline (y up), its size, the advance.
    glm::vec2 bearing{0.0f};
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

class GlyphAtlas final {
public:
    static constexpr float DefaultBakeHeight = 32.0f;

    // Bakes every character the font maps at an em of `bakeHeight` pixels (a line, ascent to descent, is taller);
    // false, with an error line naming the file, when it cannot.
    bool Load(const std::filesystem::path& fontFile, float bakeHeight = DefaultBakeHeight);
    bool IsLoaded() const { return !_pixels.empty(); }

    const Glyph* Find(char32_t character) const;
    // A missing character is a warning line (once per character) and draws as a blank of half an em.
    const Glyph& Require(char32_t character);
    bool Contains(char32_t character) const { return _glyphs.contains(character); }
    std::size_t GlyphCount() const { return _glyphs.size(); }

    // The em of the baked glyphs in bitmap pixels: a text of size N draws them scaled by N / BakeHeight().
    float BakeHeight() const { return _bakeHeight; }
    // The em of the baked bitmaps in texels, from the font's units per em: what a check of drawn sizes scales by.
    float EmTexels() const { return _emTexels; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _lineHeight; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // One byte of coverage per texel, top row first.
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    // The centre of a fully covered patch, for untextured quads drawn with the same texture.
    glm::vec2 WhiteUv() const { return _whiteUv; }

    // Decodes the character at `offset` and moves past it; malformed bytes read as U+FFFD one byte at a time.
    static char32_t NextCharacter(std::string_view text, std::size_t& offset);

private:
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_set<char32_t> _warned;
    std::vector<std::uint8_t> _pixels;
    std::filesystem::path _file;
    Glyph _blank;
    glm::vec2 _whiteUv{0.0f};
    float _bakeHeight = DefaultBakeHeight;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
    float _emTexels = 0.0f;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
