// A decoded picture: width, height and 8-bit RGBA pixels, top row first.
#pragma once

#include <engine/base/LoadResult.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Picture {
public:
    Picture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const std::uint8_t> Rgba() const { return _rgba; }

    // PNG only. On bad data the error names the picture as its file and says what is wrong with it.
    static LoadResult<Picture> DecodePng(std::string name, std::span<const std::byte> bytes);

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

} // namespace engine
