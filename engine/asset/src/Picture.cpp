#include "engine/asset/Picture.hpp"

#include <stb_image.h>

#include <climits>

namespace engine {

Picture::Picture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : _name(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba))
{
}

std::shared_ptr<Picture> Picture::DecodePng(std::string name, std::span<const std::byte> bytes, std::string& error)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = name + ": picture file too large";
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = name + ": not a readable PNG picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + size);
    stbi_image_free(pixels);
    return std::make_shared<Picture>(std::move(name), width, height, std::move(rgba));
}

} // namespace engine
