// Additions to the stored counters (cash, levels, tallies): they stop at the integer limits instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game::Domain::Counters {

// value + amount, held to the range of int.
constexpr int Sum(int value, std::int64_t amount)
{
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    // Clamping the amount first keeps the 64-bit sum itself from overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(value) + std::clamp(amount, 2 * low, 2 * high);
    return static_cast<int>(std::clamp(sum, low, high));
}

constexpr void Add(int& counter, std::int64_t amount)
{
    counter = Sum(counter, amount);
}

} // namespace Game::Domain::Counters
