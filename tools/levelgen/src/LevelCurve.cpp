#include "levelgen/LevelCurve.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

constexpr int FirstCurved = 11;
constexpr double StartBase = 50.0;
constexpr double EndBase = 135.0;
// Position in the block (0 = its first level): a climb with rests after the fourth and the seventh level, the
// spare-column finale last.
constexpr std::array<double, LevelCurve::Block> Rhythm{0.88, 0.92, 0.96, 1.0, 0.94, 1.02, 1.04, 0.98, 1.08, 1.14};
// Typical score of a board with two empty columns and nothing hidden, by kinds; every hidden figure adds about 2.1.
double PlainScore(int kinds, bool spread)
{
    return 9.0 * kinds - 6.0 - (spread ? 5.0 : 0.0);
}

} // namespace

LevelCurve::Plan LevelCurve::For(int level, int levelCount)
{
    Plan plan;
    const int position = (level - 1) % Block;
    const double along =
        std::clamp(static_cast<double>(level - FirstCurved) / std::max(1, levelCount - FirstCurved), 0.0, 1.0);
    plan.target = (StartBase + (EndBase - StartBase) * along) * Rhythm[static_cast<std::size_t>(position)];
    plan.kinds = std::min(12, 6 + std::max(0, level - FirstCurved) / 25);
    plan.spare = position == 5 || position == Block - 1;
    plan.spread = !plan.spare && level > 20 && (position == 2 || position == 6);
    const int cap = std::min(3 * plan.kinds, 2 + std::max(0, level - FirstCurved) / 3);
    const double wanted = (plan.target - PlainScore(plan.kinds, plan.spread)) / 2.1;
    const int centre = std::clamp(static_cast<int>(std::lround(wanted)), 0, cap);
    plan.hiddenMin = std::max(0, centre - 3);
    plan.hiddenMax = std::min(cap, centre + 3);
    return plan;
}

std::vector<LevelCurve::Special> LevelCurve::Specials()
{
    std::vector<Special> specials;
    for (int challenge = 0; challenge < 5; ++challenge) {
        for (int layout = 0; layout < 2; ++layout) {
            Special special;
            special.levelId = 1001 + challenge * 2 + layout;
            // Any challenge of the day may draw any layout, so they stay close in size: six kinds, seven later.
            special.shape.kinds = challenge < 3 ? 6 : 7;
            special.shape.empties = 2;
            specials.push_back(special);
        }
    }
    return specials;
}

} // namespace levelgen
