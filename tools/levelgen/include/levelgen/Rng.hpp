// The generator's random numbers: splitmix64 with its own bounded draw, so one seed gives the same levels with
// every compiler and standard library (the standard distributions differ between them).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    // Uniform in [0, n); n must be positive.
    int Below(int n);

    template <typename T> void Shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(Below(i + 1))]);
        }
    }

private:
    std::uint64_t _state;
};

} // namespace levelgen
