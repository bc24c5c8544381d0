// What the format decoders hand back to AudioClip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The highest sample rate a decoder accepts from a file's header.
constexpr std::uint32_t MaxSampleRate = 768000;
// The most samples (all channels) a compressed stream may decode to: ten minutes of 48 kHz stereo. A few bytes of
// Vorbis can claim far more than that.
constexpr std::size_t MaxDecodedSamples = std::size_t{10} * 60 * 48000 * 2;

struct DecodedPcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

} // namespace engine
