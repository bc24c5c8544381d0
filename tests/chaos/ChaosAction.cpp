/*
 * Draws random actions as single lines of text, and turns a list of them into a script with one
 * action a line and back again. Random takes its numbers from the caller's generator alone, so its
 * state fixes the list. Split gives back what Join was given as long as no text is empty or holds
 * a line break.
 */
#include "ChaosAction.hpp"

#include <array>
#include <cstdio>
#include <sstream>

namespace gs::chaos {

namespace {

// Both ends can come up, and low must not exceed high. The standard leaves the distribution's
// method open, so another standard library may draw a different list from the same seed.
int Between(std::mt19937& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

const std::array<const char*, 4> Outcomes{"complete", "skip", "close", "fail"};
// Phone portraits, a tablet, a landscape window and a tiny one.
const std::array<const char*, 6> Screens{"1080 2340", "1440 1920", "720 1280", "2048 1536", "1920 1080", "320 480"};

} // namespace

ChaosAction ChaosAction::Random(std::mt19937& rng)
{
    // The limits below are running totals out of 1000: under 220 is 22% waits, 220 to 419 is 20%
    // column taps, and so on.
    const int pick = Between(rng, 0, 999);
    const int r = Between(rng, 0, 9999);
    char text[64];
    if (pick < 220) {
        // Most waits are a few frames: actions land while figures fly, tweens run and panels open.
        const int frames = Between(rng, 0, 3) == 0 ? Between(rng, 10, 90) : Between(rng, 0, 6);
        std::snprintf(text, sizeof text, "frames %d", frames);
    } else if (pick < 420) {
        std::snprintf(text, sizeof text, "column %d", r);
    } else if (pick < 480) {
        std::snprintf(text, sizeof text, "tap %.3f %.3f", Between(rng, 0, 1000) / 1000.0,
                      Between(rng, 0, 1000) / 1000.0);
    } else if (pick < 700) {
        std::snprintf(text, sizeof text, "button %d", r);
    } else if (pick < 800) {
        std::snprintf(text, sizeof text, "solve %d", Between(rng, 1, 40));
    } else if (pick < 880) {
        std::snprintf(text, sizeof text, "ad %s", Outcomes[static_cast<std::size_t>(r) % Outcomes.size()]);
    } else if (pick < 920) {
        // Dividing by 7 loosens the outcome from r itself, which the player uses to pick buttons:
        // r = 15 gives 15 / 7 = 2, "close".
        std::snprintf(text, sizeof text, "race %d %s", r, Outcomes[static_cast<std::size_t>(r / 7) % Outcomes.size()]);
    } else if (pick < 945) {
        std::snprintf(text, sizeof text, "screen %s", Screens[static_cast<std::size_t>(r) % Screens.size()]);
    } else if (pick < 965) {
        std::snprintf(text, sizeof text, "restart");
    } else if (pick < 990) {
        // Mostly real days around now; now and then one the driver must refuse.
        if (r % 10 == 0) {
            std::snprintf(text, sizeof text, "date %s", r % 20 == 0 ? "9999-12-31" : "2026-02-31");
        } else {
            // Days stop at 28, which each month has. r = 101 gives 2027-06-18.
            std::snprintf(text, sizeof text, "date %04d-%02d-%02d", 2025 + r % 3, 1 + r % 12, 1 + r % 28);
        }
    } else {
        std::snprintf(text, sizeof text, "settings");
    }
    return ChaosAction{text};
}

std::string ChaosAction::Join(const std::vector<ChaosAction>& actions)
{
    std::string text;
    for (const ChaosAction& action : actions) {
        text += action.text + "\n";
    }
    return text;
}

std::vector<ChaosAction> ChaosAction::Split(const std::string& text)
{
    std::vector<ChaosAction> actions;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Blank lines are dropped; verbs are not checked until the action is performed.
        if (!line.empty()) {
            actions.push_back(ChaosAction{line});
        }
    }
    return actions;
}

} // namespace gs::chaos
