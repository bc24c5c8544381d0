/*
 * Runs the built desktop game as a child process, mostly on a virtual X display, and judges it by
 * its exit status and by what it leaves on disk: a PNG, JSON state dumps and a WAV. The tests that
 * open a window share one path: skip without xvfb-run, make a temporary folder, run the game
 * through std::system with its output sent to out.txt, then read the results back through ReadAll,
 * ReadJson or PeakOfWav. Most of them drive the game with a command script written into that
 * folder beforehand. The exit status has to be checked first, as the result files can be relied on
 * only after a good run.
 */
#include "TempContentFolder.hpp"

#include <engine/asset/Picture.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Asks the shell whether xvfb-run is on the PATH; this shows that the tool can be found, not that
// a display will start.
bool CanMakeDisplay()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers notice it
// only when decoding or parsing fails.
std::vector<std::byte> ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra brackets round the first iterator keep this from being parsed as a function
    // declaration. The streambuf iterator copies raw bytes, where istream_iterator would skip
    // those that look like white space.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = static_cast<std::byte>(bytes[i]);
    }
    return out;
}

TEST(DesktopGame, RunsFramesUnderAVirtualDisplayAndWritesAScreenshotThatIsNotFlat)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    const std::filesystem::path shot = folder / "shot.png";
    // ALSA, dlopened by OpenAL, never frees its parsed config and is unnamed after dlclose; our code is leak-checked
    // in-process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The leak switch is appended, so the options already set stay in force: abort_on_error=1
    // becomes 'abort_on_error=1:detect_leaks=0'. Without ASAN_OPTIONS the command gets no prefix
    // at all.
    const std::string env = asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "";
    // The -a lets xvfb-run pick a free display number, so runs side by side do not collide. 2>&1
    // comes after the redirect to the file, so that errors land in out.txt too.
    const std::string command = env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(GS_DESKTOP_GAME) +
                                " --hidden --data-dir " + (folder / "data").string() + " --screenshot " +
                                shot.string() + " --after-frames 60 >" + (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // The folder goes with the test, so a failure carries the game's output itself.
    ASSERT_EQ(status, 0) << "the game failed; its output:\n"
                         << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});
    ASSERT_TRUE(std::filesystem::exists(shot));

    const std::vector<std::byte> bytes = ReadAll(shot);
    const auto picture = engine::Picture::DecodePng("shot", bytes);
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_GT(picture->Height(), picture->Width()) << "the window is portrait";
    std::set<std::uint32_t> colours;
    const auto rgba = picture->Rgba();
    // Looks at one pixel in 97, four bytes each, and stops at the third colour. The odd stride
    // shifts the sampled columns from row to row: at a width of 540 the first row ends at x 485
    // and the next sample is x 42 of the second row.
    for (std::size_t i = 0; i + 3 < rgba.size() && colours.size() < 3; i += 4 * 97) {
        // Packs red, green and blue into one key; alpha is left out, so a change in alpha alone
        // does not count as a colour.
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
                       rgba[i + 2]);
    }
    EXPECT_GE(colours.size(), 2U) << "the screenshot is one flat colour";
}

// The false turns parse exceptions off: a missing or malformed file gives a discarded value, which
// callers must test with is_discarded before they index into it.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(DesktopGame, AResizedWindowKeepsTheBoardOnScreenAndTheHudUnderTheMouse)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    const std::filesystem::path commands = folder / "commands.txt";
    const std::string before = (folder / "before.json").string();
    const std::string resized = (folder / "resized.json").string();
    const std::string after = (folder / "after.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game is started. The three states are taken before the resize, after it,
    // and after the click.
    std::ofstream(commands) << "wait 30\nclick startBtn\nwait 30\nstate " << before
                            << "\nresize 320 900\nwait 10\nstate " << resized
                            << "\nmouse-click GamePlayHudView/btnRoot/addPillarButton\nwait 30\nstate " << after
                            << "\nquit\n";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "";
    // Level 4 has the spare column the add-pillar button stands under.
    const std::string command = env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(GS_DESKTOP_GAME) +
                                " --hidden --level 4 --data-dir " + (folder / "data").string() + " --commands " +
                                commands.string() + " >" + (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the game failed; its output:\n"
                         << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});

    const nlohmann::json first = ReadJson(before);
    const nlohmann::json second = ReadJson(resized);
    const nlohmann::json third = ReadJson(after);
    ASSERT_FALSE(first.is_discarded() || second.is_discarded() || third.is_discarded());
    ASSERT_EQ(first["flow"], "Game.States.GamePlayState");
    // Without a real change of size the checks below would pass and prove nothing about resizing.
    ASSERT_NE(first["screen"], second["screen"]) << "the window kept its size";
    const float width = second["screen"][0].get<float>();
    const float height = second["screen"][1].get<float>();
    // An empty list would let the loop below pass without checking a single column.
    ASSERT_FALSE(second["columnPoints"].empty());
    for (const auto& point : second["columnPoints"]) {
        EXPECT_TRUE(point[0] > 0.0f && point[0] < width && point[1] > 0.0f && point[1] < height)
            << "a column is off the resized screen at " << point.dump();
    }
    // The count drops by one only if the mouse click reached the button where the new layout put
    // it, so this ties the drawn place to the hit test.
    EXPECT_EQ(third["addPillarCount"].get<int>(), first["addPillarCount"].get<int>() - 1)
        << "the click at the add-pillar button's new place missed it";
}

TEST(DesktopGame, AMinimisedOrUnfocusedWindowHoldsTheGameStillUntilItIsBack)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    const std::filesystem::path commands = folder / "commands.txt";
    std::vector<std::string> states;
    std::string script = "wait 30\nclick startBtn\nwait 30\n";
    // Playing, minimised, back, unfocused, minimised and unfocused, restored but still unfocused, focused again.
    for (const char* step : {"", "iconify", "restore", "focus off", "iconify", "restore", "focus on"}) {
        // The first step is empty: it records the state of plain play, with no window command
        // before it.
        if (*step != '\0') {
            script += std::string(step) + "\nwait 5\n";
        }
        // The name takes the size before the push, so the files run from state0.json to
        // state6.json in step order, the same order as the expected values below.
        states.push_back((folder / ("state" + std::to_string(states.size()) + ".json")).string());
        script += "state " + states.back() + "\n";
    }
    std::ofstream(commands) << script << "quit\n";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "";
    const std::string command = env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(GS_DESKTOP_GAME) +
                                " --hidden --data-dir " + (folder / "data").string() + " --commands " +
                                commands.string() + " >" + (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the game failed; its output:\n"
                         << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});
    // One entry for each step above, in the same order; a new step needs a new entry. Being
    // minimised or unfocused is enough to pause. Entry 5 is the telling one: the window is
    // restored but still has no focus, so the game must stay paused until entry 6.
    const bool expected[] = {false, true, false, true, true, true, false};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const nlohmann::json state = ReadJson(states[i]);
        ASSERT_FALSE(state.is_discarded()) << states[i];
        SCOPED_TRACE("state " + std::to_string(i));
        // The pause must not show as a change of flow state: play stays the current state while
        // time and sound stop.
        EXPECT_EQ(state["flow"], "Game.States.GamePlayState");
        EXPECT_EQ(state["paused"], expected[i]);
        EXPECT_EQ(state["audio"]["suspended"], expected[i]);
        EXPECT_EQ(state["timeScale"].get<double>(), expected[i] ? 0.0 : 1.0);
    }
}

// The loudest sample of a WAV file of 16-bit integers or 32-bit floats, 0..1; -1 when it cannot be read.
float PeakOfWav(const std::filesystem::path& file)
{
    const std::vector<std::byte> bytes = ReadAll(file);
    // Builds a little-endian number from the highest byte down: 10 27 00 00 in hex gives 0x2710,
    // or 10000. It does not check the range, so at + 4 must not pass the end of the file.
    auto u32 = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
        }
        return v;
    };
    // Stays 0 until a fmt chunk is read. A data chunk met before that returns -1 on its first
    // pass, so the sample loop never runs on with a step of zero.
    int bits = 0;
    // Starts after the 12 bytes of RIFF, size and WAVE, then walks from chunk to chunk as long as
    // a whole 8-byte chunk header is left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(reinterpret_cast<const char*>(&bytes[at]), 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            // The bits per sample are the two bytes at offset 14 of the chunk's body, which is at
            // + 22. The four bytes read from at + 20 hold the block alignment in the low half and
            // the bits in the high half, hence the shift.
            bits = static_cast<int>(u32(at + 20) >> 16);
        } else if (id == "data") {
            // A writer killed early leaves the size unset: read to the end of the file.
            const std::size_t end = size == 0 || at + 8 + size > bytes.size() ? bytes.size() : at + 8 + size;
            float peak = 0.0f;
            // Takes whole samples only, so a cut-off one at the end is ignored. Channels are not
            // told apart: the peak is over all of them.
            for (std::size_t i = at + 8; i + static_cast<std::size_t>(bits / 8) <= end;
                 i += static_cast<std::size_t>(bits / 8)) {
                float sample = 0.0f;
                if (bits == 32) {
                    const std::uint32_t raw = u32(i);
                    // Copies the bit pattern into a float; a cast of the number would convert its
                    // value instead.
                    std::memcpy(&sample, &raw, sizeof sample);
                } else if (bits == 16) {
                    // The pair is joined unsigned and then read as signed: bytes 00 80 give
                    // 0x8000, which is -32768 and so -1.0 after the division.
                    const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i]) |
                                                               (static_cast<std::uint16_t>(bytes[i + 1]) << 8));
                    sample = static_cast<float>(raw) / 32768.0f;
                } else {
                    return -1.0f;
                }
                peak = std::max(peak, std::abs(sample));
            }
            return peak;
        }
        // RIFF chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return -1.0f;
}

TEST(DesktopGame, TheMusicReachesTheOpenAlOutput)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    // OpenAL's own file writer stands in for the speaker, so the test hears what a player would.
    const std::filesystem::path sound = folder / "speaker.wav";
    // Makes OpenAL Soft write its mix to a WAV file; the game is pointed at this file through
    // ALSOFT_CONF below.
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << sound.string() << "\n";
    const std::string state = (folder / "state.json").string();
    std::ofstream(folder / "commands.txt") << "wait 20\nclick startBtn\nwait 90\nstate " << state << "\nquit\n";
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The brackets round the conditional are needed: + binds tighter than ?:, so without them
    // ALSOFT_CONF would be set only when ASAN_OPTIONS is absent.
    const std::string env = (asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "") +
                            "ALSOFT_CONF=" + (folder / "alsoft.conf").string() + " ";
    const std::string command = env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(GS_DESKTOP_GAME) +
                                " --hidden --data-dir " + (folder / "data").string() + " --commands " +
                                (folder / "commands.txt").string() + " >" + (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the game failed; its output:\n"
                         << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});
    const nlohmann::json report = ReadJson(state);
    ASSERT_FALSE(report.is_discarded());
    // Has to come before the WAV is read, because a fallback output writes no such file.
    if (report["audio"]["output"] != "openal") {
        GTEST_SKIP() << "this OpenAL has no file writer; the game fell back to " << report["audio"].dump();
    }
    EXPECT_EQ(report["flow"], "Game.States.GamePlayState");
    const float peak = PeakOfWav(sound);
    // For 16-bit samples 0.01 is about 328 steps of 32768. The -1 of an unreadable file fails here
    // as well.
    EXPECT_GT(peak, 0.01f) << "the OpenAL output stayed silent through the start of play (peak " << peak << ")";
}

TEST(DesktopGame, TheWindowOpensWhereAndAsLargeAsThePlayerLeftIt)
{
    if (!CanMakeDisplay()) {
        GTEST_SKIP() << "xvfb-run is not installed, so no display can be made for the window";
    }
    const gs::test::TempContentFolder temp;
    const std::filesystem::path& folder = temp.Root();
    const std::filesystem::path first = folder / "first.txt";
    const std::filesystem::path second = folder / "second.txt";
    const std::string opened = (folder / "opened.json").string();
    const std::string reopened = (folder / "reopened.json").string();
    // The state is written before the resize, so it holds the size of the first start, while the
    // new size is the one in force at quit.
    std::ofstream(first) << "wait 10\nstate " << opened << "\nresize 720 560\nwait 10\nquit\n";
    std::ofstream(second) << "wait 10\nstate " << reopened << "\nquit\n";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = asan != nullptr ? "ASAN_OPTIONS='" + std::string(asan) + ":detect_leaks=0' " : "";
    // Both runs share one data folder, the only thing that carries the window's size from the
    // first to the second. The order matters, and the folder must be new for the first.
    for (const auto& script : {first, second}) {
        // No --size: the window's own placement decides.
        const std::string command = env + "xvfb-run -a -s '-screen 0 1600x1000x24' " + std::string(GS_DESKTOP_GAME) +
                                    " --hidden --data-dir " + (folder / "data").string() + " --commands " +
                                    script.string() + " >" + (folder / "out.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0)
            << std::string(std::istreambuf_iterator<char>(std::ifstream(folder / "out.txt").rdbuf()), {});
    }
    const nlohmann::json before = ReadJson(opened);
    const nlohmann::json after = ReadJson(reopened);
    ASSERT_FALSE(before.is_discarded() || after.is_discarded());
    // A first start opens a portrait window that fits the screen.
    EXPECT_LT(before["window"][0].get<int>(), before["window"][1].get<int>());
    // The 1000 is the height of the virtual screen in the command above; change both together.
    EXPECT_LE(before["window"][1].get<int>(), 1000);
    // The next start opens at the size the window had when it closed.
    EXPECT_EQ(after["window"], nlohmann::json::array({720, 560}));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "window.json"));
}

TEST(DesktopGame, RejectsBadArguments)
{
    // A count of zero, a count that is no number, a size without its second half and an unknown
    // option. No display is set up, so the game has to refuse them before it needs a window.
    for (const char* args : {"--after-frames 0", "--after-frames x", "--size 5", "--bogus"}) {
        const std::string command = std::string(GS_DESKTOP_GAME) + " " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux code 2 comes back as 512.
        // WIFEXITED must hold before WEXITSTATUS means anything.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}

} // namespace
