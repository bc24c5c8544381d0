/*
 * Decodes a tiny PNG, then damages single header values and checks that each is refused. Every bad
 * case starts from a fresh copy of the same picture, has one big-endian number overwritten and
 * must yield no picture and a message naming the cause.
 */
#include "TempContentFolder.hpp"

#include <engine/asset/Picture.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using gs::test::TempContentFolder;

std::vector<std::byte> Bytes(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::byte> bytes(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        bytes[i] = static_cast<std::byte>(raw[i]);
    }
    return bytes;
}

// Overwrites four bytes, highest first, as PNG stores its integers: 9000 is 0x2328 and becomes 00
// 00 23 28. The caller must keep at + 3 inside the vector.
void PutBe32(std::vector<std::uint8_t>& png, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

} // namespace

TEST(Picture, DecodesATinyPng)
{
    const auto picture = engine::Picture::DecodePng("x.png", Bytes(TempContentFolder::TinyPng()));
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 1);
    // Two pixels by one at four bytes each.
    EXPECT_EQ(picture->Rgba().size(), 8u);
}

// A few bytes must not make the decoder reserve gigabytes: the layout is checked before decoding.
TEST(Picture, RefusesDeclaredSizesTheFileCannotHold)
{
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* expected;
        std::size_t keep = 0; // Bytes of the file kept; 0 keeps all.
    };
    // Offsets into TinyPng: 8 is the IHDR length, 16/20 its width/height, 33 the IDAT length, 60 the IEND length.
    const Case cases[] = {
        {"data chunk past the end", 33, 0x85ffffffu, "x.png: not a readable PNG picture (a chunk at byte 33 runs"},
        {"header chunk past the end", 8, 0x7fffffffu, "x.png: not a readable PNG picture (a chunk at byte 8 runs"},
        {"bare chunk header at the end", 60, 0x7fffffffu, "x.png: not a readable PNG picture (a chunk at byte 60 runs",
         68},
        {"too wide", 16, 9000, "x.png: not a readable PNG picture (9000x1 is larger than 8192 on a side)"},
        {"too tall", 20, 100000, "x.png: not a readable PNG picture (2x100000 is larger than 8192 on a side)"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> png = TempContentFolder::TinyPng();
        // The chunk checksum is not updated, yet the size message is expected, so sizes must be
        // judged before a checksum failure is reported.
        PutBe32(png, c.at, c.value);
        if (c.keep != 0) {
            // Keeping 68 bytes leaves just the length and type of the chunk at byte 60, with no
            // checksum after them.
            png.resize(c.keep);
        }
        const auto refused = engine::Picture::DecodePng("x.png", Bytes(png));
        EXPECT_EQ(refused.Value(), nullptr) << c.what;
        EXPECT_EQ(refused.Problem().file, "x.png") << c.what;
        // Matches the start only, since the chunk messages go on after the expected text.
        EXPECT_EQ(refused.Error().rfind(c.expected, 0), 0u) << c.what << ": " << refused.Error();
    }
}
