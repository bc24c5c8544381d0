// A decoded picture: width, height and 8-bit RGBA pixels, top row first.
#pragma once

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

    // PNG only. Returns nullptr on bad data and sets `error` to a sentence naming the picture and the fault.
    static std::shared_ptr<Picture> DecodePng(std::string name, std::span<const std::byte> bytes, std::string& error);

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

} // namespace engine
