/*
 * Loads named sounds through the asset catalog, decodes them and measures the 16-bit samples for
 * length, loudness, peak and file size. LoadByAddress takes a sound from catalog entry to decoded
 * clip and reports its own failures, so the tests only need to handle a null clip. The first test
 * holds a table of sounds to limits on each one and a shared size budget. The second looks at the
 * background music alone, comparing its two channels, its first and last tenth of a second, and
 * the step from its last frame back to its first.
 */
#include <engine/asset/AssetCatalog.hpp>
#include <engine/audio/AudioClip.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";

// The name is the file name without its extension; both length limits are inclusive.
struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Root mean square of frames [from, to) as a fraction of full scale.
double Rms(std::span<const std::int16_t> samples, std::size_t from, std::size_t to)
{
    // The range must not be empty, since the sum is divided by its length. Indices count single
    // samples, so in a stereo clip both channels are pooled. A constant 16384 gives 16384 / 32768
    // = 0.5.
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

// Adds the file's size to bytes as soon as it is read, even if decoding then fails. Failures are
// recorded without stopping the test, because the fatal ASSERT macros cannot be used in a function
// that returns a value.
std::shared_ptr<engine::AudioClip> LoadByAddress(const engine::AssetCatalog& catalog, const std::string& name,
                                                 std::uintmax_t& bytes)
{
    const std::string address = "Assets/Vantrell/Tumblewick/Res/Audio/WAV/" + name + ".wav";
    const auto* entry = catalog.Find(address);
    if (entry == nullptr) {
        ADD_FAILURE() << "catalog has no entry for " << address;
        return nullptr;
    }
    EXPECT_EQ(entry->kind, engine::AssetKind::Audio) << address;
    const auto path = catalog.PathOf(*entry);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << path << " (" << address << ") is missing";
        return nullptr;
    }
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes += data.size();
    std::string error;
    auto clip = engine::AudioClip::Decode(name, std::as_bytes(std::span(data)), error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

TEST(SoundContent, EverySoundIsSmallAudibleAndUnclipped)
{
    const auto catalog = engine::AssetCatalog::Load(kContent);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error();
    const std::vector<SoundCase> sounds = {
        {"BGM", 60.0, 90.0},           {"item_up", 0.05, 0.5},        {"item_down_1", 0.05, 0.5},
        {"item_down_2", 0.05, 0.8},    {"Bottle_Complete", 0.3, 2.0}, {"LevelFinish", 0.5, 3.0},
        {"additional_item", 0.1, 0.8},
    };
    std::uintmax_t bytes = 0;
    for (const auto& sound : sounds) {
        // The running total before this file, so that the file's own size can be taken as a
        // difference.
        const std::uintmax_t before = bytes;
        const auto clip = LoadByAddress(*catalog, sound.name, bytes);
        if (clip == nullptr) {
            continue;
        }
        // The music at a modest rate; the move sounds are a few kilobytes each.
        if (std::string(sound.name) == "BGM") {
            EXPECT_LT(static_cast<double>(bytes - before) * 8.0 / clip->Length(), 64000.0) << "bits a second";
            // Takes the music out of the total again, leaving the size limit after the loop to the
            // short sounds.
            bytes = before;
        }
        EXPECT_GE(clip->Length(), sound.minSeconds) << sound.name;
        EXPECT_LE(clip->Length(), sound.maxSeconds) << sound.name;
        const auto samples = clip->Samples();
        // Compares by magnitude so that a negative peak counts too. The absolute value is taken as
        // an int, in which 32768, the magnitude of the lowest sample, still fits.
        const auto peak = std::abs(static_cast<int>(*std::max_element(
            samples.begin(), samples.end(), [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); })));
        // 32440 is about 99% of full scale.
        EXPECT_LT(peak, 32440) << sound.name << " clips";
        EXPECT_GT(Rms(samples, 0, samples.size()), 0.02) << sound.name << " is nearly silent";
    }
    EXPECT_LT(bytes, 64U * 1024U) << "the six move sounds should stay small";
}

// A loop that fades out or in, or jumps at the seam, is heard as a gap or a click on every repeat. The music is
// stereo at 44.1 kHz with its instruments in different places, so the two sides differ.
TEST(SoundContent, BackgroundMusicLoopsWithoutAGapOrAClick)
{
    const auto catalog = engine::AssetCatalog::Load(kContent);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error();
    std::uintmax_t bytes = 0;
    const auto clip = LoadByAddress(*catalog, "BGM", bytes);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 44100);
    const auto samples = clip->Samples();
    std::size_t differing = 0;
    // Samples alternate between the two sides, so each pair is one frame. A difference of up to 64
    // steps, about 0.2% of full scale, still counts as equal.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        differing += std::abs(samples[i] - samples[i + 1]) > 64 ? 1 : 0;
    }
    EXPECT_GT(differing, clip->FrameCount() / 2) << "the two sides are one sound twice";
    // A tenth of a second in samples: 44100 / 10 * 2 = 8820. Multiplying by the two channels last
    // keeps the count even, so both windows hold whole frames.
    const std::size_t edge = static_cast<std::size_t>(clip->SampleRate()) / 10 * 2;
    ASSERT_GT(samples.size(), 4 * edge);

    const double whole = Rms(samples, 0, samples.size());
    EXPECT_GT(Rms(samples, 0, edge), whole / 3) << "the loop starts with a fade-in";
    EXPECT_GT(Rms(samples, samples.size() - edge, samples.size()), whole / 3) << "the loop ends with a fade-out";

    // A clean seam is an ordinary step of the waveform on each side: no larger than 99 in 100 of the steps inside.
    for (std::size_t side = 0; side < 2; ++side) {
        // Each side is measured alone, because neighbouring samples belong to different sides; the
        // previous sample of the same side is two back.
        std::vector<int> steps;
        steps.reserve(samples.size() / 2);
        for (std::size_t i = 2 + side; i < samples.size(); i += 2) {
            steps.push_back(std::abs(samples[i] - samples[i - 2]));
        }
        // With 1000 steps this is index 990. nth_element puts the value that sorting would place
        // there, without ordering the rest.
        const auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        EXPECT_LE(std::abs(samples[side] - samples[samples.size() - 2 + side]), *p99)
            << "the seam clicks, side " << side;
    }
}

} // namespace
