// Every text of the in-level screen stands out from what is drawn around it, on every ground style, in a portrait
// and a landscape window: measured in the desktop game's own screenshots, ink against its surroundings.
#include "TempContentFolder.hpp"

#include <engine/asset/Picture.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// On the scale of Contrast below, which runs from 1 for equal luminance to 21 for black on white.
constexpr double MinimumContrast = 4.5;
// The grounds are numbered from 0, so the full run passes 0 to 5 to --ground.
constexpr int GroundStyles = 6;

// A screenshot as rows of red, green and blue floats from 0 to 1, without alpha. A width of 0
// means that no picture was read.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<float> rgb;
    // Does not check the range: x and y must lie inside the picture. At width 540 the pixel (10,
    // 2) starts at (2 * 540 + 10) * 3 = 3270.
    const float* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// On a decoding failure it fills error and returns an empty Pixels, so the caller tests the width
// and can still go on to its next picture.
Pixels ReadShot(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    Pixels out;
    const auto picture = engine::Picture::DecodePng(file.string(), bytes);
    if (!picture) {
        error = picture.Error();
        return out;
    }
    out.width = picture->Width();
    out.height = picture->Height();
    const auto rgba = picture->Rgba();
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (std::size_t i = 0; i < out.rgb.size() / 3; ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            out.rgb[i * 3 + c] = static_cast<float>(rgba[i * 4 + c]) / 255.0f;
        }
    }
    return out;
}

// Relative luminance: each sRGB channel is first turned back into linear light, then weighted. The
// weights add up to 1, so black gives 0 and white 1.
double Luminance(const float* rgb)
{
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: white on
// black is 1.05 / 0.05 = 21.
double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The zeros are failing values, so when MeasureText returns early the caller's checks report the
// text instead of passing it.
struct Measure {
    int ink = 0;
    double contrast = 0.0;
};

// The text's ink: the pixels of its box, under its own glyphs (the frame's glyph quads in the text's colour), that
// are nearest its colour (at least the nearest 5 % of those, as small antialiased strokes seldom reach the full
// colour). What is drawn behind it: the pixels two and three steps out from the ink. The contrast is the ink's mean
// against the median of those.
Measure MeasureText(const Pixels& shot, const nlohmann::json& text, const nlohmann::json& glyphs)
{
    const auto& r = text["rect"];
    // The rect is x, y, width and height. Its edges are rounded outwards and cut to the picture: x
    // 10.4 with width 5.2 covers the columns 10 to 15, with x1 = 16 exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(r[0].get<double>())));
    const int y0 = std::max(0, static_cast<int>(std::floor(r[1].get<double>())));
    const int x1 = std::min(shot.width, static_cast<int>(std::ceil(r[0].get<double>() + r[2].get<double>())));
    const int y1 = std::min(shot.height, static_cast<int>(std::ceil(r[1].get<double>() + r[3].get<double>())));
    Measure out;
    if (x1 <= x0 || y1 <= y0) {
        return out;
    }
    const float colour[3] = {text["color"][0].get<float>(), text["color"][1].get<float>(),
                             text["color"][2].get<float>()};
    const int w = x1 - x0;
    const int h = y1 - y0;
    // Lies far above the 0.35 that caps the ink threshold below, so a pixel no glyph covers can
    // never be taken for ink.
    constexpr float NotUnderAGlyph = 9.0f;
    std::vector<float> away(static_cast<std::size_t>(w) * h, NotUnderAGlyph);
    std::vector<float> sorted;
    for (const nlohmann::json& glyph : glyphs) {
        const auto& c = glyph["color"];
        // The glyph list covers the whole frame and is matched here by colour, with 0.02 of slack
        // per channel; clipping to the text's box below drops the glyphs elsewhere.
        if (std::abs(c[0].get<float>() - colour[0]) > 0.02f || std::abs(c[1].get<float>() - colour[1]) > 0.02f ||
            std::abs(c[2].get<float>() - colour[2]) > 0.02f) {
            continue;
        }
        const auto& g = glyph["rect"];
        const int gx0 = std::max(x0, static_cast<int>(std::floor(g[0].get<double>())));
        const int gy0 = std::max(y0, static_cast<int>(std::floor(g[1].get<double>())));
        const int gx1 = std::min(x1, static_cast<int>(std::ceil(g[0].get<double>() + g[2].get<double>())));
        const int gy1 = std::min(y1, static_cast<int>(std::ceil(g[1].get<double>() + g[3].get<double>())));
        for (int y = gy0; y < gy1; ++y) {
            for (int x = gx0; x < gx1; ++x) {
                float& slot = away[static_cast<std::size_t>(y - y0) * w + (x - x0)];
                // Glyph quads can overlap. The start value also marks a pixel as not yet seen, so
                // each one enters the sorted list once and does not weigh double in the 5 % below.
                if (slot == NotUnderAGlyph) {
                    const float* p = shot.At(x, y);
                    // The distance to the text's colour is the largest difference in one channel,
                    // so a pixel is near only if all three channels are.
                    slot =
                        std::max({std::abs(p[0] - colour[0]), std::abs(p[1] - colour[1]), std::abs(p[2] - colour[2])});
                    sorted.push_back(slot);
                }
            }
        }
    }
    if (sorted.empty()) {
        return out;
    }
    // The index of the 5 % mark, at least 4 and at most the last: 1000 pixels give 50, 40 pixels
    // give 4, and 3 pixels give 2. nth_element then puts the right value at that index without a
    // full sort.
    const std::size_t k = std::min(sorted.size() - 1, std::max<std::size_t>(4, sorted.size() / 20));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
    // Held between 0.06 and 0.35: a crisp text whose mark is 0.01 still accepts 0.06, and one
    // whose mark is 0.6 accepts no more than 0.35. A text that was not drawn in its colour can
    // therefore end with no ink at all.
    const float within = std::min(0.35f, std::max(0.06f, sorted[k]));
    // 99 stands for not reached; ink pixels become 0 in the loop below.
    std::vector<int> distance(away.size(), 99);
    double inkLuminance = 0.0;
    for (std::size_t i = 0; i < away.size(); ++i) {
        if (away[i] <= within) {
            distance[i] = 0;
            ++out.ink;
            inkLuminance += Luminance(shot.At(x0 + static_cast<int>(i % w), y0 + static_cast<int>(i / w)));
        }
    }
    if (out.ink == 0) {
        return out;
    }
    inkLuminance /= out.ink;
    // Chebyshev distance to the ink, three steps out.
    for (int step = 1; step <= 3; ++step) {
        std::vector<int> next = distance;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A pixel reached in an earlier pass keeps its smaller distance.
                if (distance[static_cast<std::size_t>(y) * w + x] != 99) {
                    continue;
                }
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        // Diagonal neighbours count, so a pixel two across and one down from the
                        // ink is at distance 2. Neighbours outside the box are skipped, which
                        // keeps the surroundings within the text's own rect.
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                            distance[static_cast<std::size_t>(ny) * w + nx] == step - 1) {
                            next[static_cast<std::size_t>(y) * w + x] = step;
                        }
                    }
                }
            }
        }
        distance = std::move(next);
    }
    std::vector<double> around;
    for (std::size_t i = 0; i < away.size(); ++i) {
        // The ring at distance 1 is left out, because antialiased edges there mix the ink with the
        // ground and would blur the comparison.
        if (distance[i] == 2 || distance[i] == 3) {
            around.push_back(Luminance(shot.At(x0 + static_cast<int>(i % w), y0 + static_cast<int>(i / w))));
        }
    }
    // Ink that leaves no pixel two or three steps away keeps contrast 0, and so fails the caller's
    // check.
    if (around.empty()) {
        return out;
    }
    // The median keeps a few stray pixels, such as the edge of a plate or an icon, from shifting
    // the value as a mean would.
    std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
    out.contrast = Contrast(inkLuminance, around[around.size() / 2]);
    return out;
}

// A missing or malformed file gives a discarded value instead of an exception; contains is false
// on it, so CheckTexts reports it as a picture without texts.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Runs the desktop game at `level` on `ground` through `steps` ("SHOT name" takes a screenshot and the state beside
// it) and checks every opaque text of each picture; returns how many texts it measured.
int CheckTexts(int ground, int level, const std::string& steps)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "";
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    std::vector<std::string> shots;
    {
        // The inner block closes the stream, so the script is complete on disk before the game
        // starts.
        std::ofstream commands(folder / "commands.txt");
        std::istringstream in(steps);
        for (std::string line; std::getline(in, line);) {
            // "SHOT portrait" becomes a shot to portrait.png and a state to portrait.json, back to
            // back so that the two describe the same screen. Every other line goes to the game
            // unchanged.
            if (line.rfind("SHOT ", 0) == 0) {
                const std::string name = line.substr(5);
                shots.push_back(name);
                commands << "shot " << (folder / (name + ".png")).string() << "\nstate "
                         << (folder / (name + ".json")).string() << "\n";
            } else {
                commands << line << "\n";
            }
        }
        commands << "quit\n";
    }
    // The virtual screen is 2048x1536, so that the later resize to 1920x1080 still fits. The data
    // folder is new for each call, and no run inherits a saved window or progress from another.
    const std::string command = env + "xvfb-run -a -s '-screen 0 2048x1536x24' " + std::string(GS_DESKTOP_GAME) +
                                " --data-dir " + (folder / "data").string() + " --size 540x960 --level " +
                                std::to_string(level) + " --ground " + std::to_string(ground) + " --commands " +
                                (folder / "commands.txt").string() + " >" + (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // EXPECT and not ASSERT, as gtest's fatal checks need a function that returns void; the early
    // return below does the stopping.
    EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});
    if (status != 0) {
        return 0;
    }
    int measured = 0;
    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        std::string error;
        const Pixels shot = ReadShot(folder / (name + ".png"), error);
        EXPECT_GT(shot.width, 0) << error;
        const nlohmann::json state = ReadJson(folder / (name + ".json"));
        if (shot.width == 0 || !state.contains("texts") || !state.contains("glyphs")) {
            ADD_FAILURE() << "no picture or no texts in the state";
            continue;
        }
        for (const nlohmann::json& text : state["texts"]) {
            // The pixels of a translucent text are blended with the ground and do not show its own
            // colour, so the ink search does not apply to it.
            if (text["color"][3].get<double>() < 0.99) {
                continue;
            }
            const Measure m = MeasureText(shot, text, state["glyphs"]);
            EXPECT_GE(m.ink, 4) << text["path"].get<std::string>() << " \"" << text["text"].get<std::string>()
                                << "\": no ink of its colour on the screen";
            EXPECT_GE(m.contrast, MinimumContrast)
                << text["path"].get<std::string>() << " \"" << text["text"].get<std::string>() << "\" ink " << m.ink
                << " contrast " << m.contrast;
            // Counts a text even when its checks failed; the total says how many were looked at,
            // not how many passed.
            ++measured;
        }
    }
    return measured;
}

bool CanMakeDisplay()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Level 6: the tutorial line, the add-pillar button, the gift counter and the challenge button all show.
TEST(HudContrast, EveryTextOfTheLevelStandsOutOnEveryGroundPortraitAndLandscape)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    int measured = 0;
    for (int ground = 0; ground < GroundStyles; ++ground) {
        SCOPED_TRACE("ground " + std::to_string(ground));
        // One run gives both pictures: the first at the starting 540x960, the second after the
        // resize, with a wait for the new layout.
        measured += CheckTexts(ground, 6,
                               "wait 30\nclick startBtn\nwait 200\nSHOT portrait\nresize 1920 1080\nwait 30\n"
                               "SHOT landscape");
    }
    // Guards against a run that finds no texts and so passes idly: 6 grounds, 2 pictures and 10
    // texts each make 120.
    EXPECT_GE(measured, GroundStyles * 2 * 10) << "the level's texts were found";
}

// The first level won: the cheer over the board and the panel's texts.
TEST(HudContrast, TheWonLevelsTextsStandOutOnEveryGround)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    int measured = 0;
    // The lightest, a middle and the darkest ground: the panel stands on its own plates, the cheer on the board.
    for (const int ground : {1, 3, 5}) {
        SCOPED_TRACE("ground " + std::to_string(ground));
        // Two moves of two taps each, from column 1 to 0 and then from 2 to 1. The waits after
        // them give each move, and at last the win panel, time to play out before the shot.
        measured += CheckTexts(ground, 1,
                               "wait 30\nclick startBtn\nwait 20\ntap-column 1\nwait 10\ntap-column 0\nwait 60\n"
                               "tap-column 2\nwait 10\ntap-column 1\nwait 120\nSHOT won");
    }
    // Three grounds with at least three texts each, 9 in all.
    EXPECT_GE(measured, 3 * 3) << "the panel's texts were found";
}

} // namespace
