// Ogg Vorbis reader over stb_vorbis.
#pragma once

#include "DecodedPcm.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace engine {

class OggDecoder {
public:
    // On failure returns nothing and `error` says what is wrong.
    static std::optional<DecodedPcm> Decode(std::span<const std::byte> bytes, std::string& error);
};

} // namespace engine
