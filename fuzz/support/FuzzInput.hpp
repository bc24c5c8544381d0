// What every fuzz target needs: the input as text or bytes, and a quiet engine log.
#pragma once

#include <engine/base/EngineLog.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace gs::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::byte> AsBytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const std::byte*>(data), size};
}

// Error lines about bad input are the expected outcome; echoing them would only slow the run down.
inline void QuietLog()
{
    engine::EngineLog::SetEcho(false);
}

// A broken promise of the reader (not a crash) still has to stop the run and keep the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace gs::fuzz
