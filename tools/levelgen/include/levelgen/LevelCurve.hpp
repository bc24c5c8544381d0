// The difficulty curve of the numbered levels and the shapes of the challenge layouts.
// Levels come in blocks of ten: each block's levels rise towards its last one, which has a spare column, with
// two short rests on the way; block after block the base rises, kinds grow from six to twelve and hidden figures
// take over once a kind count has been played for a while.
#pragma once

#include "levelgen/LevelShape.hpp"

#include <vector>

namespace levelgen {

class LevelCurve {
public:
    static constexpr int Block = 10;

    struct Plan {
        int kinds = 6;
        bool spare = false;
        bool spread = false;
        int hiddenMin = 0;
        int hiddenMax = 0;
        double target = 0.0; // the score the level aims at
    };

    struct Special {
        int levelId = 0;
        LevelShape shape;
    };

    // For generated levels (above the hand-made ones); levelCount is the number of numbered levels.
    static Plan For(int level, int levelCount);
    // Challenge layouts: two per challenge, six or seven kinds with two empty columns. Their level ids
    // start at 1001, far above the numbered levels, so both stay addressed as "Level" + number without clashing.
    static std::vector<Special> Specials();
};

} // namespace levelgen
