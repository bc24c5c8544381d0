/*
 * Turns encoded bytes into an AudioClip, with the first four bytes choosing the Ogg or WAV
 * decoder. FromFile reads the file and passes its bytes to FromMemory, which calls Decode and logs
 * the failure Decode reports. Decode itself writes nothing to the log, so a direct caller has to
 * handle the error text. Whatever a decoder returns must still pass the constructor's checks,
 * which throw instead of returning nullptr.
 */
#include <engine/audio/AudioClip.hpp>

#include "OggDecoder.hpp"
#include "WavDecoder.hpp"

#include <engine/base/EngineLog.hpp>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate), _samples(std::move(samples))
{
    // The checks read _name because the name parameter has already been moved from. FrameCount and
    // Length divide by the channel count and sample rate, so neither may be zero.
    if (_channels != 1 && _channels != 2) {
        throw std::invalid_argument("AudioClip \"" + _name + "\": channel count must be 1 or 2");
    }
    if (_sampleRate <= 0) {
        throw std::invalid_argument("AudioClip \"" + _name + "\": sample rate must be positive");
    }
    // Five samples in stereo leave a remainder of 1 and are refused; an empty clip passes with
    // zero frames.
    if (_samples.size() % static_cast<std::size_t>(_channels) != 0) {
        throw std::invalid_argument("AudioClip \"" + _name + "\": samples are not whole frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::byte> bytes, std::string& error)
{
    std::string reason;
    std::optional<DecodedPcm> pcm;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        pcm = OggDecoder::Decode(bytes, reason);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        pcm = WavDecoder::Decode(bytes, reason);
    } else if (bytes.size() < 4) {
        reason = "too short to be audio (" + std::to_string(bytes.size()) + " bytes)";
    } else {
        reason = "unrecognised audio format (expected RIFF/WAVE or Ogg Vorbis)";
    }
    if (!pcm) {
        error = "Audio clip \"" + name + "\": " + reason;
        return nullptr;
    }
    // Clears what an earlier failure may have left in a string the caller reuses.
    error.clear();
    return std::make_shared<AudioClip>(std::move(name), pcm->channels, pcm->sampleRate, std::move(pcm->samples));
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::span<const std::byte> bytes)
{
    std::string error;
    auto clip = Decode(std::move(name), bytes, error);
    if (!clip) {
        EngineLog::Error(error);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        EngineLog::Error("Audio clip \"" + path.string() + "\": cannot open the file");
        return nullptr;
    }
    // An empty file gets through here and fails in Decode as too short, with 0 bytes.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        EngineLog::Error("Audio clip \"" + path.string() + "\": read error");
        return nullptr;
    }
    return FromMemory(path.string(), std::as_bytes(std::span(bytes)));
}

} // namespace engine
