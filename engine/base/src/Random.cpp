#include "engine/base/Random.hpp"

#include "engine/base/EngineContext.hpp"

#include <random>

namespace engine {
namespace {

// mt19937's output is fixed by the standard; the distributions are not, so the mapping below is our own.
// A run draws on from the state the front left (a seed given before it starts holds in it).
struct RandomState {
    static constexpr bool InheritedByRuns = true;
    std::mt19937 generator{std::random_device{}()};
};

std::mt19937& Generator()
{
    return EngineContext::Current().Get<RandomState>().generator;
}

} // namespace

void Random::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

int Random::Range(int min, int max)
{
    if (max <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Reject the top remainder of the 32-bit range so every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value()
{
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

} // namespace engine
