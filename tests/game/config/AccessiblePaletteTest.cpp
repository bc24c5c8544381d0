// The colour-vision palette keeps every two kinds apart under simulated dichromat vision: full-severity
// simulation matrices on linear sRGB, CIEDE2000 on the result.
#include "game/config/AccessiblePalette.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace {

using Game::Config::AccessiblePalette;

// A colour in CIE L*a*b*: lightness, then the green-red and blue-yellow axes.
struct Lab {
    double l, a, b;
};
using Matrix = std::array<std::array<double, 3>, 3>;

// A way of seeing: the name is used in failure messages and the matrix is applied to linear RGB.
struct Vision {
    const char* name;
    Matrix m;
};

constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row sums to 1 within rounding, so greys stay grey in every simulation. The order matters,
// as the default skin's test picks entries 1 and 2 by index.
const std::array<Vision, 4> kVisions = {{
    {"normal", kIdentity},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double Linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Takes a 0xRRGGBB colour through linear light, the vision matrix and XYZ to Lab, so that
// distances are measured on what the simulated eye sees.
Lab Seen(std::uint32_t rgb, const Matrix& m)
{
    const std::array<double, 3> lin = {Linear(((rgb >> 16) & 0xFF) / 255.0), Linear(((rgb >> 8) & 0xFF) / 255.0),
                                       Linear((rgb & 0xFF) / 255.0)};
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i) {
        // Negative matrix entries can push a channel out of range: pure blue under protanopia
        // gives red -0.204868, which is cut to 0.
        s[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
    }
    // Dividing by 0.95047 and 1.08883 scales x and z to the white point; y needs no divisor
    // because its weights sum to 1. White therefore comes out as lightness 100 with a and b near
    // 0.
    const double x = (0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2]) / 0.95047;
    const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    const double z = (0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2]) / 1.08883;
    // The cube root gives way to a straight line for very dark values. The two meet at 216/24389,
    // where both give 6/29.
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Hue angle from 0 up to 360, with y passed first as in `atan2`. An angle of -90 becomes 270, and
// a grey, which has no hue, gets 0.
double Degrees(double y, double x)
{
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    const double d = std::atan2(y, x) * 180.0 / std::numbers::pi;
    return d < 0.0 ? d + 360.0 : d;
}

// The CIEDE2000 difference with all three weighting factors at 1. Hues are handled in degrees and
// turned into radians only for the trigonometric calls.
double Ciede2000(const Lab& p, const Lab& q)
{
    const double c7 = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0, 7.0);
    // Stretches the a axis for weak colours: g is 0.5 for two greys and falls towards 0 as the
    // mean chroma grows.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a;
    const double a2 = (1.0 + g) * q.a;
    const double c1 = std::hypot(a1, p.b);
    const double c2 = std::hypot(a2, q.b);
    const double h1 = Degrees(p.b, a1);
    const double h2 = Degrees(q.b, a2);
    double dh = 0.0;
    if (c1 * c2 != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 the raw difference is -340,
        // which becomes 20.
        dh += dh > 180.0 ? -360.0 : (dh < -180.0 ? 360.0 : 0.0);
    }
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));
    const double lBar = (p.l + q.l) / 2.0;
    const double cBar = (c1 + c2) / 2.0;
    double hBar = h1 + h2;
    if (c1 * c2 != 0.0) {
        // The mean hue also has to respect the wrap: 340 and 10 give (350 + 360) / 2 = 355, not
        // 175. If one colour is grey, its hue is 0 and the plain sum is already the other colour's
        // hue.
        hBar = std::abs(h1 - h2) <= 180.0 ? hBar / 2.0 : (hBar < 360.0 ? (hBar + 360.0) / 2.0 : (hBar - 360.0) / 2.0);
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hBar - 30.0)) + 0.24 * std::cos(Radians(2.0 * hBar)) +
                     0.32 * std::cos(Radians(3.0 * hBar + 6.0)) - 0.20 * std::cos(Radians(4.0 * hBar - 63.0));
    const double sl = 1.0 + 0.015 * (lBar - 50.0) * (lBar - 50.0) / std::sqrt(20.0 + (lBar - 50.0) * (lBar - 50.0));
    const double sc = 1.0 + 0.045 * cBar;
    const double sh = 1.0 + 0.015 * cBar * t;
    const double cBar7 = std::pow(cBar, 7.0);
    // Couples the chroma and hue differences for blues. The angle peaks at 60 degrees for a mean
    // hue of 275 and fades quickly on both sides.
    const double rt = -2.0 * std::sqrt(cBar7 / (cBar7 + std::pow(25.0, 7.0))) *
                      std::sin(Radians(60.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2.0))));
    const double l = (q.l - p.l) / sl;
    const double c = (c2 - c1) / sc;
    const double h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// The starting difference lies far above any real one, so the first pair compared replaces it
// along with the -1 indices.
struct Closest {
    double difference = 1e9;
    int first = -1, second = -1;
};

// Compares each of the 66 pairs once, so `first` is lower than `second`. On a tie the earlier pair
// is kept.
Closest ClosestPair(const std::array<std::uint32_t, 12>& colours, const Matrix& m)
{
    Closest closest;
    for (int i = 0; i < 12; ++i) {
        for (int j = i + 1; j < 12; ++j) {
            const double d = Ciede2000(Seen(colours[i], m), Seen(colours[j], m));
            if (d < closest.difference) {
                closest = {d, i, j};
            }
        }
    }
    return closest;
}

std::uint32_t ModelColour(const std::string& model)
{
    std::ifstream in(std::string(GS_CONTENT_DIR) + "/models/" + model + ".json");
    const nlohmann::json json = nlohmann::json::parse(in);
    const std::string hex = json["nodes"][0]["components"][0]["fields"]["material"]["color"];
    // Skips the leading character and reads the next six as hexadecimal, so anything after them is
    // ignored.
    return static_cast<std::uint32_t>(std::stoul(hex.substr(1, 6), nullptr, 16));
}

// Published CIEDE2000 reference pairs (blue, neutral grey and hue-wrap cases), so a slip in the formula shows here
// rather than as a palette that only seems to pass.
TEST(AccessiblePaletteTest, DifferenceMatchesReferencePairs)
{
    struct Case {
        Lab p, q;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Case& c : cases) {
        // The reference values have four decimals, hence the tolerance. The swapped call catches a
        // sign or hue wrap that depends on argument order.
        EXPECT_NEAR(Ciede2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(Ciede2000(c.q, c.p), c.expected, 1e-4) << "symmetric";
    }
}

// The default skin's purple and indigo nearly meet for red- and green-blind eyes; the check must see it.
TEST(AccessiblePaletteTest, SimulationFindsTheDefaultSkinsCloseKinds)
{
    std::array<std::uint32_t, 12> classic{};
    for (int kind = 0; kind < 12; ++kind) {
        // Kinds map to letters from A, so kind 4 is `Classic_E` and kind 10 is `Classic_K`, the
        // pair expected below.
        classic[static_cast<std::size_t>(kind)] = ModelColour(std::string("Classic_") + static_cast<char>('A' + kind));
    }
    struct Case {
        const Vision& vision;
        double expected;
    };
    for (const Case& c : {Case{kVisions[1], 2.13}, Case{kVisions[2], 4.68}}) {
        const Closest closest = ClosestPair(classic, c.vision.m);
        EXPECT_NEAR(closest.difference, c.expected, 0.01) << c.vision.name;
        EXPECT_EQ(closest.first, 4) << c.vision.name << ": purple";
        EXPECT_EQ(closest.second, 10) << c.vision.name << ": indigo";
    }
}

TEST(AccessiblePaletteTest, EveryTwoKindsStayApartForEveryVision)
{
    for (const Vision& vision : kVisions) {
        const Closest closest = ClosestPair(AccessiblePalette::Colours(), vision.m);
        // The limit of 20 is far above the 2.13 and 4.68 that the default skin reaches, and normal
        // vision has to meet it too.
        EXPECT_GE(closest.difference, 20.0) << vision.name << ": kinds " << closest.first << " and " << closest.second;
    }
}

TEST(AccessiblePaletteTest, ColourOfGivesEachKindItsColourAndNothingOutside)
{
    const auto first = AccessiblePalette::ColourOf(0);
    ASSERT_TRUE(first.has_value());
    const std::uint32_t rgb = AccessiblePalette::Colours()[0];
    EXPECT_NEAR(first->r, static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, 1e-6f);
    EXPECT_NEAR(first->b, static_cast<float>(rgb & 0xFF) / 255.0f, 1e-6f);
    // 11 is the last kind, so -1 and 12 test the first value outside on each side.
    EXPECT_TRUE(AccessiblePalette::ColourOf(11).has_value());
    EXPECT_FALSE(AccessiblePalette::ColourOf(-1).has_value());
    EXPECT_FALSE(AccessiblePalette::ColourOf(12).has_value());
}

} // namespace
