// The run's random generator; after Seed every draw sequence is reproducible on every platform. A run draws on
// from the state it started in; its draws do not advance the generator outside it.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // Until the first Seed the generator starts from a nondeterministic seed.
    static void Seed(std::uint32_t seed);

    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();
};

} // namespace engine
