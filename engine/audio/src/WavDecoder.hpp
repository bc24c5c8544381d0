// RIFF/WAVE reader that checks every size against the bytes it was given.
#pragma once

#include "DecodedPcm.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace engine {

class WavDecoder {
public:
    // On failure returns nothing and `error` says what is wrong and where.
    static std::optional<DecodedPcm> Decode(std::span<const std::byte> bytes, std::string& error);
};

} // namespace engine
