// Sound files (WAV and Ogg Vorbis, told apart by their first bytes).
#include "FuzzInput.hpp"

#include <engine/audio/AudioClip.hpp>

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto clip = engine::AudioClip::Decode("item_up.wav", gs::fuzz::AsBytes(data, size), error);
    if (clip == nullptr) {
        // Refusing the input is a normal result, but only together with a text in error.
        if (error.empty()) {
            gs::fuzz::Fail("a refused sound gives no reason");
        }
        return 0;
    }
    // The channel test comes first, so the remainder is taken only with a divisor of 1 or 2. Seven
    // samples in a stereo clip fail, since 7 % 2 leaves half a frame.
    if ((clip->Channels() != 1 && clip->Channels() != 2) || clip->SampleRate() <= 0 ||
        clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) != 0) {
        gs::fuzz::Fail("a decoded clip breaks its own shape (channels, rate, whole frames)");
    }
    return 0;
}
