// What the format decoders hand back to AudioClip.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct DecodedPcm {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

} // namespace engine
