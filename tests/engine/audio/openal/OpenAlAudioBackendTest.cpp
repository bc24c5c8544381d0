// Opening OpenAL: the silent fallback when no device is there, and real playback through the wave-file device.
#include <engine/audio/AudioClip.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/audio/OpenAlAudioBackend.hpp>

#include <LogCapture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// The fallback is a working back end and not a null pointer, so a caller can go on without a
// check. Comparing the whole captured list also proves that nothing but the one warning was
// logged.
TEST(OpenAlAudioBackendTest, FallsBackToNullWithOneWarning)
{
    gs::test::LogCapture log;
    const auto backend = engine::OpenAlAudioBackend::CreateOrNull("No Such Audio Device");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<gs::test::CapturedLine>{
                               {engine::LogLevel::Warning, "OpenAL could not open device \"No Such Audio Device\"; "
                                                           "sound is silent (null audio back end)"}}));
}

// Polls every 10 ms until the voice stops. Returns false after five seconds, so a voice that never
// ends fails the test instead of hanging it.
bool WaitUntilStopped(const engine::AudioBackend& backend, engine::AudioVoiceId voice)
{
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (backend.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// OpenAL reads its configuration once per process, so this proves the real path only when it runs first
// (ctest runs every test in its own process).
TEST(OpenAlAudioBackendTest, PlaysThroughTheWaveFileDevice)
{
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("gs_openal_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto output = dir / "out.wav";
    {
        // The inner block closes the stream, so the configuration is fully written before OpenAL
        // opens and reads it.
        std::ofstream conf(dir / "alsoft.conf");
        conf << "[general]\ndrivers=wave\n[wave]\nfile=" << output.string() << "\n";
    }
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);

    {
        // The back end lives in this block because closing the device completes the wave file that
        // is read further down.
        auto backend = engine::OpenAlAudioBackend::CreateOrNull();
        auto* openal = dynamic_cast<engine::OpenAlAudioBackend*>(backend.get());
        // The wave device creates its file when it opens.
        if (openal == nullptr || !std::filesystem::exists(output)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "OpenAL was already set up in this process; run this test on its own";
        }
        // 2205 samples at 22050 Hz last 0.1 s. A step of 0.2 radians per sample gives a tone of
        // about 702 Hz, with a peak of 16000.
        std::vector<std::int16_t> tone(2205);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            tone[i] = static_cast<std::int16_t>(16000 * std::sin(static_cast<double>(i) * 0.2));
        }
        const engine::AudioClip clip("tone", 1, 22050, std::move(tone));
        const auto buffer = backend->CreateBuffer(clip);
        const auto voice = backend->CreateVoice();
        ASSERT_NE(buffer, 0u);
        ASSERT_NE(voice, 0u);
        backend->SetBuffer(voice, buffer);
        backend->SetVolume(voice, 1.0f);

        backend->SetLoop(voice, true);
        backend->Play(voice);
        // 250 ms is two and a half times the clip's length, so only a voice that loops can still
        // be playing.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_TRUE(backend->IsPlaying(voice)) << "a looping voice outlasts its clip";
        backend->Stop(voice);
        EXPECT_FALSE(backend->IsPlaying(voice));

        // The buffer stays set after Stop, so clearing the loop flag is enough to replay the same
        // clip as a one-shot.
        backend->SetLoop(voice, false);
        backend->Play(voice);
        EXPECT_TRUE(backend->IsPlaying(voice));
        EXPECT_TRUE(WaitUntilStopped(*backend, voice)) << "a one-shot voice ends by itself";

        // OpenAL refuses to delete a buffer that is still attached to a source, so the voice lets
        // go of it first.
        backend->SetBuffer(voice, 0);
        backend->DestroyVoice(voice);
        backend->DestroyBuffer(buffer);
    }

    // The device finished its file when it closed; the tone must be in it.
    const auto rendered = engine::AudioClip::FromFile(output);
    // Removed before ASSERT_NE, which leaves the test on failure and would skip the cleanup.
    std::filesystem::remove_all(dir);
    ASSERT_NE(rendered, nullptr);
    int peak = 0;
    for (const std::int16_t s : rendered->Samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // A quarter of the peak written above: enough to tell the tone from silence without depending
    // on the exact output level.
    EXPECT_GT(peak, 4000);
}

} // namespace
