// The figure colours of the colour-vision palette: one per kind, kept apart for red-, green- and blue-blind eyes.
#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Game::Config {

class AccessiblePalette {
public:
    static constexpr int KindCount = 12;

    // sRGB as 0xRRGGBB, indexed by figure kind. Found by `python3 tools/cvdpalette/search.py 5 60000`: every two
    // kinds keep a CIEDE2000 difference of at least 20 under normal vision and simulated protanopia, deuteranopia
    // and tritanopia.
    static const std::array<std::uint32_t, KindCount>& Colours();

    // The kind's colour in 0..1 sRGB, as a material's colour holds it; nothing for a kind outside the palette.
    static std::optional<glm::vec3> ColourOf(int kind);
};

} // namespace Game::Config
