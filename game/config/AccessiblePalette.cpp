#include "game/config/AccessiblePalette.hpp"

namespace Game::Config {

const std::array<std::uint32_t, AccessiblePalette::KindCount>& AccessiblePalette::Colours()
{
    static constexpr std::array<std::uint32_t, KindCount> colours = {
        // Light and dark by turns from kind A, so the few kinds of the early levels are the easiest to part.
        0xE1FF13, 0x050051, 0xFED2FF, 0x662500, 0xAEFFCE, 0x7C00F8,
        0xBA7B15, 0x445366, 0xAE8BFF, 0x1A0002, 0x7B9C9D, 0x746B5B,
    };
    return colours;
}

std::optional<glm::vec3> AccessiblePalette::ColourOf(int kind)
{
    if (kind < 0 || kind >= KindCount) {
        return std::nullopt;
    }
    const std::uint32_t rgb = Colours()[static_cast<std::size_t>(kind)];
    return glm::vec3(static_cast<float>((rgb >> 16) & 0xFFu), static_cast<float>((rgb >> 8) & 0xFFu),
                     static_cast<float>(rgb & 0xFFu)) /
           255.0f;
}

} // namespace Game::Config
