// A 64-bit fingerprint of everything one frame draws: equal fingerprints draw equal pixels, so a frame equal
// to the one on screen need not be drawn again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

struct CameraPass;

class FrameSignature final {
public:
    void Reset() { _value = Seed; }
    std::uint64_t Value() const { return _value; }

    void AddBytes(const void* data, std::size_t size);
    void AddText(std::string_view text) { AddBytes(text.data(), text.size()); }
    // Plain values only: their bytes are their meaning (pointers stand for the object they name).
    template <typename T> void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>, "FrameSignature::Add takes plain values");
        AddBytes(&value, sizeof value);
    }
    // The camera, its target and matrices, and every item and particle burst it draws.
    void AddPass(const CameraPass& pass);

private:
    static constexpr std::uint64_t Seed = 0xcbf29ce484222325ULL;
    std::uint64_t _value = Seed;
};

} // namespace engine
