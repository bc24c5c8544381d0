#include "engine/asset/Picture.hpp"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Sides beyond this would need hundreds of megabytes of pixels, more than a phone's browser can give.
constexpr std::uint32_t MaxPictureSide = 8192;

std::uint32_t ReadBe32(std::span<const std::byte> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

// The decoder sizes its buffers from what the file declares before it reads the data, so a few bytes
// claiming a huge chunk or huge sides make it ask for gigabytes. Checked first: every chunk fits in the
// file, and the sides stay within MaxPictureSide. Empty when the PNG is fit to decode.
std::string CheckPngLayout(std::span<const std::byte> bytes)
{
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0) {
        return {}; // Not PNG at all: the decoder names that itself.
    }
    std::size_t at = sizeof Signature;
    bool first = true;
    // Down to a bare chunk header: the decoder reads those 8 bytes and sizes its buffer from them.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = ReadBe32(bytes, at);
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) {
            return "a chunk at byte " + std::to_string(at) + " runs past the end of the file";
        }
        if (first && length >= 8 && std::memcmp(bytes.data() + at + 4, "IHDR", 4) == 0) {
            const std::uint32_t width = ReadBe32(bytes, at + 8);
            const std::uint32_t height = ReadBe32(bytes, at + 12);
            if (width > MaxPictureSide || height > MaxPictureSide) {
                return std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                       std::to_string(MaxPictureSide) + " on a side";
            }
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            break;
        }
        first = false;
        at += std::size_t{length} + 12;
    }
    return {};
}

} // namespace

Picture::Picture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : _name(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba))
{
}

LoadResult<Picture> Picture::DecodePng(std::string name, std::span<const std::byte> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return LoadResult<Picture>::Failure({std::move(name), "", "picture file too large"});
    }
    if (const std::string fault = CheckPngLayout(bytes); !fault.empty()) {
        return LoadResult<Picture>::Failure({std::move(name), "", "not a readable PNG picture (" + fault + ")"});
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return LoadResult<Picture>::Failure(
            {std::move(name), "", std::string("not a readable PNG picture (") + stbi_failure_reason() + ")"});
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);
    return LoadResult<Picture>::Success(std::make_shared<Picture>(std::move(name), width, height, std::move(rgba)));
}

} // namespace engine
