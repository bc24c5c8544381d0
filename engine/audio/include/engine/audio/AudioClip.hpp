// Decoded sound data: interleaved signed 16-bit PCM, mono or stereo, with the name it was loaded under.
#pragma once

#include <engine/asset/AssetDecoder.hpp>
#include <engine/asset/AssetKind.hpp>
#include <engine/core/Object.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    // Interleaved: frame i holds Channels() samples.
    std::span<const std::int16_t> Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }

    // WAV (PCM 8/16/24/32-bit, float 32/64-bit) or Ogg Vorbis, told apart by their first bytes.
    // Returns nullptr on bad data and sets `error` to a sentence naming the clip and the fault.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::byte> bytes, std::string& error);
    // As Decode, but a failure is written to the engine log as an error line.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::span<const std::byte> bytes);
    // Reads the whole file; the clip is named after the path. Failures are error lines.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<std::int16_t> _samples;
};

// The asset loader hands an audio entry's bytes to the clip decoder.
template <> struct AssetDecoder<AudioClip> {
    static constexpr AssetKind Kind = AssetKind::Audio;
    static constexpr const char* What = "sound";
    static std::shared_ptr<const AudioClip> Decode(const std::string& address, const std::vector<std::byte>& bytes,
                                                   std::string& error)
    {
        return AudioClip::Decode(address, bytes, error);
    }
};

} // namespace engine
