// One figure on a column: its real kind and whether it still hides behind the question look.
#pragma once

#include <cstdint>

namespace solver {

inline constexpr int KindCount = 12;

struct Figure {
    std::uint8_t kind = 0;
    bool hidden = false;

    friend bool operator==(const Figure&, const Figure&) = default;
};

} // namespace solver
