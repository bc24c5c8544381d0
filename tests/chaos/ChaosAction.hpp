// One random action of the chaos bot in a replayable text form: what it aims at is chosen when it runs (the
// n-th visible button, a column by number), so the same list replays the same game from the same seed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gs::chaos {

struct ChaosAction {
    // frames N | column R | tap FX FY | button R | solve N | ad OUTCOME | race R OUTCOME | screen W H |
    // restart | date YYYY-MM-DD | settings
    std::string text;

    // A random action; the mix leans on short waits, buttons and column taps, as a player's fingers do.
    static ChaosAction Random(std::mt19937& rng);
    // The whole list of a run, one action a line.
    static std::string Join(const std::vector<ChaosAction>& actions);
    static std::vector<ChaosAction> Split(const std::string& text);
};

} // namespace gs::chaos
