/*
 * Decodes an in-memory RIFF/WAVE file to 16-bit interleaved samples. Decode walks the chunks,
 * passes the first fmt chunk to ReadFormat for checking, remembers where the first data chunk
 * lies, and converts the samples once both are known. Every size the file declares is compared
 * with the bytes that remain before it is used, which is why the small read helpers do no bounds
 * checks. Failures return nothing and put the reason, mostly with a byte offset or size, in the
 * error text.
 */
#include "WavDecoder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, so it works at any alignment and on any host byte order.
std::uint16_t ReadU16(const std::byte* p)
{
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | (std::to_integer<unsigned>(p[1]) << 8));
}

std::uint32_t ReadU32(const std::byte* p)
{
    return static_cast<std::uint32_t>(ReadU16(p)) | (static_cast<std::uint32_t>(ReadU16(p + 2)) << 16);
}

// Compares exactly four bytes, so short tags need their trailing space, as in "fmt ".
bool HasTag(const std::byte* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

// For error messages: bytes outside printable ASCII become '?', so a damaged tag cannot garble the
// text.
std::string TagText(const std::byte* p)
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const auto c = std::to_integer<unsigned char>(p[i]);
        text += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return text;
}

// Out-of-range input is clamped, and the scale is symmetric: 1 gives 32767, -1 gives -32767, and
// 0.5 gives 16384 after rounding.
std::int16_t FloatToPcm(double value)
{
    // Only NaN is unequal to itself. It has to be caught before the clamp, which would let it
    // through to the rounding.
    if (!(value == value)) {
        return 0; // NaN
    }
    value = std::clamp(value, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(value * 32767.0));
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Accepts only layouts that ConvertSample can handle. The offset is used just for the error text,
// and on failure format may be partly filled, so the caller must discard it.
bool ReadFormat(const std::byte* p, std::uint32_t size, std::size_t offset, Format& format, std::string& error)
{
    const std::string where = "fmt chunk at byte " + std::to_string(offset);
    if (size < 16) {
        error = where + " is " + std::to_string(size) + " bytes, need at least 16";
        return false;
    }
    format.tag = ReadU16(p);
    format.channels = ReadU16(p + 2);
    format.sampleRate = ReadU32(p + 4);
    format.blockAlign = ReadU16(p + 12);
    format.bits = ReadU16(p + 14);
    // The extensible form keeps its real format further in, so it needs the longer chunk; the tag
    // is then replaced and the checks below treat both forms alike.
    if (format.tag == kFormatExtensible) {
        if (size < 40) {
            error = where + " is extensible but " + std::to_string(size) + " bytes, need 40";
            return false;
        }
        // The sub-format GUID starts with the plain format tag.
        format.tag = ReadU16(p + 24);
    }
    const bool pcm =
        format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!pcm && !floating) {
        error = "unsupported sample format (tag " + std::to_string(format.tag) + ", " + std::to_string(format.bits) +
                " bits) in " + where;
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = "unsupported channel count " + std::to_string(format.channels) + " in " + where;
        return false;
    }
    if (format.sampleRate == 0 || format.sampleRate > MaxSampleRate) {
        error = "unsupported sample rate " + std::to_string(format.sampleRate) + " in " + where;
        return false;
    }
    // Stereo at 16 bits must give 2 * 2 = 4. This also guarantees a block align above 0, which
    // Decode later divides by, and one that is a whole number of samples.
    if (format.blockAlign != format.channels * (format.bits / 8)) {
        error = "block align " + std::to_string(format.blockAlign) + " does not match " +
                std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits in " + where;
        return false;
    }
    return true;
}

std::int16_t ConvertSample(const std::byte* p, const Format& format)
{
    if (format.tag == kFormatFloat) {
        if (format.bits == 32) {
            float value;
            // Copied rather than read through a cast pointer, since the sample may not be aligned
            // for its type.
            std::memcpy(&value, p, sizeof value);
            return FloatToPcm(value);
        }
        double value;
        std::memcpy(&value, p, sizeof value);
        return FloatToPcm(value);
    }
    switch (format.bits) {
    case 8:
        // 8-bit WAV is unsigned with 128 as silence.
        return static_cast<std::int16_t>((std::to_integer<int>(p[0]) - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(ReadU16(p));
    default:
        // 24 and 32 bits: the two most significant bytes are the 16-bit sample.
        return static_cast<std::int16_t>(ReadU16(p + format.bits / 8 - 2));
    }
}

} // namespace

std::optional<DecodedPcm> WavDecoder::Decode(std::span<const std::byte> bytes, std::string& error)
{
    if (bytes.size() < 12) {
        error = "truncated RIFF header (" + std::to_string(bytes.size()) + " bytes, need 12)";
        return std::nullopt;
    }
    if (!HasTag(bytes.data(), "RIFF") || !HasTag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The size field leaves out the 8 bytes before its end, hence the addition, done in 64 bits so
    // that a size near 2^32 cannot wrap. Bytes after riffEnd are ignored.
    const std::uint64_t riffEnd = std::uint64_t{ReadU32(bytes.data() + 4)} + 8;
    if (riffEnd > bytes.size()) {
        error = "RIFF size says " + std::to_string(riffEnd) + " bytes but the file has " + std::to_string(bytes.size());
        return std::nullopt;
    }

    std::optional<Format> format;
    std::span<const std::byte> data;
    bool haveData = false;
    std::size_t offset = 12;
    while (offset < riffEnd) {
        if (riffEnd - offset < 8) {
            error = "truncated chunk header at byte " + std::to_string(offset);
            return std::nullopt;
        }
        const std::byte* header = bytes.data() + offset;
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t body = offset + 8;
        // The subtraction cannot go below zero, because at least 8 bytes were left for the header.
        if (size > riffEnd - body) {
            error = "chunk '" + TagText(header) + "' at byte " + std::to_string(offset) + " declares " +
                    std::to_string(size) + " bytes but only " + std::to_string(riffEnd - body) + " remain";
            return std::nullopt;
        }
        // The first fmt and the first data chunk win; repeats and other chunks are skipped.
        if (HasTag(header, "fmt ") && !format) {
            Format parsed;
            if (!ReadFormat(bytes.data() + body, size, offset, parsed, error)) {
                return std::nullopt;
            }
            format = parsed;
        } else if (HasTag(header, "data") && !haveData) {
            // Only the position is kept, so data may come before fmt in the file.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even size; a missing pad byte after the last chunk is tolerated.
        offset = body + size + (size & 1u);
    }
    if (!format) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    // Whole frames here mean that the division into samples below leaves no remainder. An empty
    // data chunk passes and gives no samples.
    if (data.size() % format->blockAlign != 0) {
        error = "data chunk of " + std::to_string(data.size()) + " bytes is not a whole number of " +
                std::to_string(format->blockAlign) + "-byte frames";
        return std::nullopt;
    }

    DecodedPcm pcm;
    pcm.channels = format->channels;
    pcm.sampleRate = static_cast<int>(format->sampleRate);
    const std::size_t sampleBytes = format->bits / 8u;
    pcm.samples.resize(data.size() / sampleBytes);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = ConvertSample(data.data() + i * sampleBytes, *format);
    }
    return pcm;
}

} // namespace engine
