/*
 * Decodes a whole in-memory Ogg Vorbis stream to 16-bit interleaved samples through stb_vorbis.
 * Decode first walks the Ogg pages itself to check the comment header, and only then lets the
 * library open the data, inside a memory arena that grows on demand. Channel count and sample rate
 * are checked before any audio is decoded, and the output is pulled in chunks under a total limit.
 * A failure fills the error text and returns nothing.
 */
#include "OggDecoder.hpp"

#include <climits>
#include <cstdint>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace engine {

namespace {

// Codes without a case of their own share the default text.
const char* VorbisErrorText(int code)
{
    switch (code) {
    case VORBIS_outofmem:
        return "out of memory";
    case VORBIS_unexpected_eof:
        return "unexpected end of data";
    case VORBIS_invalid_setup:
        return "invalid setup header";
    case VORBIS_invalid_stream:
        return "invalid stream";
    case VORBIS_missing_capture_pattern:
        return "missing Ogg capture pattern";
    case VORBIS_invalid_stream_structure_version:
        return "invalid stream structure version";
    case VORBIS_continued_packet_flag_invalid:
        return "invalid continued-packet flag";
    case VORBIS_incorrect_stream_serial_number:
        return "incorrect stream serial number";
    case VORBIS_invalid_first_page:
        return "invalid first page";
    case VORBIS_bad_packet_type:
        return "bad packet type";
    case VORBIS_cant_find_last_page:
        return "cannot find the last page";
    case VORBIS_seek_failed:
        return "seek failed";
    case VORBIS_ogg_skeleton_not_supported:
        return "Ogg skeleton streams are not supported";
    default:
        return "unsupported or damaged stream";
    }
}

// Does no bounds check: the caller must make sure that at + 4 is within the data.
std::uint32_t ReadLe32(std::span<const std::byte> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The stream's second packet (the comment header), joined across pages; empty when the data ends first.
std::vector<std::byte> CommentPacket(std::span<const std::byte> bytes)
{
    constexpr std::size_t kPageHeader = 27;
    std::vector<std::byte> packet;
    int packetIndex = 0;
    std::size_t at = 0;
    while (at + kPageHeader <= bytes.size()) {
        // An Ogg page header is 27 bytes, the last of which counts the segments. A table with one
        // length byte per segment follows, and then the segment data.
        const std::size_t segments = static_cast<std::size_t>(bytes[at + 26]);
        std::size_t body = at + kPageHeader + segments;
        if (body > bytes.size()) {
            return {};
        }
        for (std::size_t k = 0; k < segments; ++k) {
            const std::size_t lacing = static_cast<std::size_t>(bytes[at + kPageHeader + k]);
            if (body + lacing > bytes.size()) {
                return {};
            }
            if (packetIndex == 1) {
                packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + lacing));
            }
            body += lacing;
            // A length of 255 means the packet goes on in the next segment, possibly on the next
            // page; anything smaller ends it. A 600-byte packet is stored as 255, 255, 90, and a
            // 510-byte one as 255, 255, 0. The index rises only when a packet ends, so 1 is the
            // second packet.
            if (lacing < 255 && packetIndex++ == 1) {
                return packet;
            }
        }
        at = body;
    }
    return {};
}

// The decoder trusts the comment header's lengths (a length near 2^31 overflows its allocation and it writes
// far outside it), so the header is checked first: every length must fit inside the packet.
bool CommentHeaderFits(std::span<const std::byte> bytes)
{
    // An empty result fails the first length check below, so data that ends early is rejected as
    // well.
    const std::vector<std::byte> packet = CommentPacket(bytes);
    constexpr std::size_t kSignature = 7; // 0x03 "vorbis"
    std::size_t at = kSignature;
    // A 32-bit length, then that many bytes.
    const auto skipString = [&] {
        if (at + 4 > packet.size()) {
            return false;
        }
        const std::size_t length = ReadLe32(packet, at);
        at += 4;
        // Compared by subtraction, which cannot wrap because at is already known to be within the
        // packet.
        if (length > packet.size() - at) {
            return false;
        }
        at += length;
        return true;
    };
    // The first string is the vendor name; the comment count comes after it.
    if (!skipString() || at + 4 > packet.size()) {
        return false;
    }
    const std::uint32_t comments = ReadLe32(packet, at);
    at += 4;
    // A huge count cannot keep this loop running: each comment uses at least its 4 length bytes,
    // so the packet soon runs out.
    for (std::uint32_t k = 0; k < comments; ++k) {
        if (!skipString()) {
            return false;
        }
    }
    // The framing bit follows the last comment.
    return at < packet.size();
}

} // namespace

std::optional<DecodedPcm> OggDecoder::Decode(std::span<const std::byte> bytes, std::string& error)
{
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "Ogg data too large";
        return std::nullopt;
    }
    if (!CommentHeaderFits(bytes)) {
        error = "bad Ogg Vorbis data: damaged comment header";
        return std::nullopt;
    }
    // The decoder works inside an arena we own: its own heap use leaks on some failed opens.
    constexpr std::size_t kFirstArena = std::size_t{256} * 1024;
    constexpr std::size_t kLargestArena = std::size_t{16} * 1024 * 1024;
    std::vector<char> arena;
    int code = 0;
    stb_vorbis* vorbis = nullptr;
    // Tries 256 KiB, 512 KiB and so on up to 16 MiB, opening the stream afresh each time. Only
    // running out of arena leads to another try; success or any other error ends the loop. The
    // decoder state lives in the arena, which must therefore stay untouched until the stream is
    // closed.
    for (std::size_t size = kFirstArena; size <= kLargestArena; size *= 2) {
        arena.assign(size, 0);
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &code, &alloc);
        if (vorbis != nullptr || code != VORBIS_outofmem) {
            break;
        }
    }
    if (vorbis == nullptr) {
        error = std::string("bad Ogg Vorbis data: ") + VorbisErrorText(code);
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(vorbis);
        error = "unsupported channel count " + std::to_string(info.channels) + " in Ogg Vorbis stream";
        return std::nullopt;
    }
    // MaxSampleRate also keeps the rate well within the int it is stored in.
    if (info.sample_rate == 0 || info.sample_rate > MaxSampleRate) {
        stb_vorbis_close(vorbis);
        error = "unsupported sample rate " + std::to_string(info.sample_rate) + " in Ogg Vorbis stream";
        return std::nullopt;
    }

    DecodedPcm pcm;
    pcm.channels = info.channels;
    pcm.sampleRate = static_cast<int>(info.sample_rate);
    constexpr int kChunkFrames = 4096;
    std::size_t used = 0;
    for (;;) {
        // Makes room for one more chunk before each call. The library is given the space in
        // samples, 8192 for stereo, but returns frames per channel, so the result is multiplied by
        // the channels before it is added to used.
        pcm.samples.resize(used + static_cast<std::size_t>(kChunkFrames * info.channels));
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, pcm.samples.data() + used,
                                                                    kChunkFrames * info.channels);
        if (frames <= 0) {
            break;
        }
        used += static_cast<std::size_t>(frames * info.channels);
        // Checked after every chunk, so the buffer passes the limit by one chunk at most. The
        // limit counts samples of all channels, so mono may run twice as long as stereo.
        if (used > MaxDecodedSamples) {
            stb_vorbis_close(vorbis);
            error = "Ogg Vorbis stream decodes to more than " + std::to_string(MaxDecodedSamples) + " samples";
            return std::nullopt;
        }
    }
    // Cuts off the unused room of the last chunk.
    pcm.samples.resize(used);
    // Must be read before the close, which ends the life of the decoder.
    code = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    // Running out of data is accepted here, so a stream cut short after its headers still yields
    // the audio decoded up to that point.
    if (code != VORBIS__no_error && code != VORBIS_unexpected_eof) {
        error = std::string("bad Ogg Vorbis data: ") + VorbisErrorText(code);
        return std::nullopt;
    }
    return pcm;
}

} // namespace engine
