/*
 * Everything here rests on Utf8SequenceLength, which validates one sequence; the other functions
 * advance by the length it returns and choose their own answer to 0.
 */
#include "engine/base/Utf8.hpp"

namespace engine {

// The offset must be below text.size(), since the lead byte is read before any bounds check.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Range of the second byte, narrowed below for four lead bytes. ED A0 80 would be the
    // surrogate U+D800 and fails because A0 is above 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past a truncated sequence.
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

char32_t NextCodePoint(std::string_view text, std::size_t& offset)
{
    const std::size_t length = Utf8SequenceLength(text, offset);
    if (length == 0) {
        ++offset;
        return U'\uFFFD';
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[offset + k]); };
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask strips the length bits and each further byte adds six: E2 82 AC gives 2, then 0x82,
    // then 0x20AC.
    char32_t value = byte(0) & LeadMask[length];
    for (std::size_t k = 1; k < length; ++k) {
        value = (value << 6) | (byte(k) & 0x3F);
    }
    offset += length;
    return value;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string PrintableUtf8(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            printable += '?';
            ++i;
        } else {
            printable.append(text.substr(i, length));
            i += length;
        }
    }
    return printable;
}

} // namespace engine
