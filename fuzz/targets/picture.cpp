// Pictures (PNG).
#include "FuzzInput.hpp"

#include <engine/asset/Picture.hpp>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto picture = engine::Picture::DecodePng("icon.png", gs::fuzz::AsBytes(data, size));
    if (!picture) {
        if (picture.Error().empty()) {
            gs::fuzz::Fail("a refused picture gives no reason");
        }
        return 0;
    }
    // The sign tests come first because a negative size would wrap to a huge value in the cast.
    // Widening the width makes the whole product a size_t; a 2 by 3 picture needs 24 bytes, four
    // per pixel.
    if (picture->Width() <= 0 || picture->Height() <= 0 ||
        picture->Rgba().size() != static_cast<std::size_t>(picture->Width()) * picture->Height() * 4) {
        gs::fuzz::Fail("a decoded picture's pixels do not match its size");
    }
    return 0;
}
