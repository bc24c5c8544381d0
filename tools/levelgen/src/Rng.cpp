#include "levelgen/Rng.hpp"

namespace levelgen {

std::uint64_t Rng::Next()
{
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::Below(int n)
{
    const auto bound = static_cast<std::uint64_t>(n);
    // Rejects the top sliver of the range so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = Next();
    while (value >= limit) {
        value = Next();
    }
    return static_cast<int>(value % bound);
}

} // namespace levelgen
