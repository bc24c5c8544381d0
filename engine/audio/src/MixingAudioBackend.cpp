/*
 * Mixes voices in software and keeps the output in memory. Advance turns elapsed time into whole
 * output frames, MixFrame sums the playing voices into each one, and the result is appended to
 * _recording as interleaved left and right floats, which LargestStep and Loudest measure. Voices
 * refer to buffers by id, with 0 for none, and an unknown voice id throws.
 */
#include <engine/audio/MixingAudioBackend.hpp>

#include <engine/audio/AudioClip.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

MixingAudioBackend::MixingAudioBackend(int sampleRate) : _sampleRate(sampleRate)
{
    if (sampleRate <= 0) {
        throw std::invalid_argument("MixingAudioBackend: the sample rate must be positive");
    }
}

AudioBufferId MixingAudioBackend::CreateBuffer(const AudioClip& clip)
{
    Buffer buffer;
    buffer.channels = clip.Channels();
    buffer.sampleRate = clip.SampleRate();
    buffer.frames = clip.FrameCount();
    buffer.samples.reserve(clip.Samples().size());
    for (const std::int16_t sample : clip.Samples()) {
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        buffer.samples.push_back(static_cast<float>(sample) / 32768.0f);
    }
    const AudioBufferId id = _nextBuffer++;
    _buffers.emplace(id, std::move(buffer));
    return id;
}

// Refusing while a voice refers to the buffer is what lets MixFrame look it up with at(). Callers
// must unset the buffer or destroy the voice first.
void MixingAudioBackend::DestroyBuffer(AudioBufferId buffer)
{
    for (const auto& [id, voice] : _voices) {
        if (voice.buffer == buffer) {
            throw std::logic_error("MixingAudioBackend: buffer " + std::to_string(buffer) + " is still set on voice " +
                                   std::to_string(id));
        }
    }
    if (_buffers.erase(buffer) == 0) {
        throw std::invalid_argument("MixingAudioBackend: no buffer " + std::to_string(buffer));
    }
}

AudioVoiceId MixingAudioBackend::CreateVoice()
{
    const AudioVoiceId id = _nextVoice++;
    _voices.emplace(id, Voice{});
    return id;
}

void MixingAudioBackend::DestroyVoice(AudioVoiceId voice)
{
    FindVoice(voice);
    _voices.erase(voice);
}

// The id is checked before anything changes, so a throw leaves the voice as it was. Setting even
// the same buffer again stops and rewinds the voice.
void MixingAudioBackend::SetBuffer(AudioVoiceId voice, AudioBufferId buffer)
{
    Voice& state = FindVoice(voice);
    if (buffer != 0 && !_buffers.contains(buffer)) {
        throw std::invalid_argument("MixingAudioBackend: no buffer " + std::to_string(buffer));
    }
    state.playing = false;
    state.position = 0.0;
    state.buffer = buffer;
}

// A playing voice glides to the new gain over GainRampFrames output frames, starting from the gain
// it has now, so a call during a ramp causes no jump. A voice that is not playing takes the gain
// at once.
void MixingAudioBackend::SetVolume(AudioVoiceId voice, float volume)
{
    Voice& state = FindVoice(voice);
    state.gain = std::clamp(volume, 0.0f, 1.0f);
    if (!state.playing) {
        state.current = state.gain;
        state.rampStep = 0.0f;
        return;
    }
    state.rampStep = (state.gain - state.current) / static_cast<float>(GainRampFrames);
}

void MixingAudioBackend::SetLoop(AudioVoiceId voice, bool loop)
{
    FindVoice(voice).loop = loop;
}

// Starts at the set gain without a ramp, so a soft start needs a low volume first; AudioSystem
// sends gain 0 before it plays. Without a buffer the voice stays stopped.
void MixingAudioBackend::Play(AudioVoiceId voice)
{
    Voice& state = FindVoice(voice);
    state.playing = state.buffer != 0;
    state.position = 0.0;
    state.current = state.gain;
    state.rampStep = 0.0f;
}

void MixingAudioBackend::Stop(AudioVoiceId voice)
{
    Voice& state = FindVoice(voice);
    state.playing = false;
    state.position = 0.0;
}

bool MixingAudioBackend::IsPlaying(AudioVoiceId voice) const
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        throw std::invalid_argument("MixingAudioBackend: no voice " + std::to_string(voice));
    }
    return found->second.playing;
}

void MixingAudioBackend::MixFrame(float& left, float& right)
{
    left = 0.0f;
    right = 0.0f;
    // Positions do not move while suspended, so voices resume where they were held.
    if (_suspended) {
        return;
    }
    for (auto& [id, voice] : _voices) {
        if (!voice.playing) {
            continue;
        }
        const Buffer& buffer = _buffers.at(voice.buffer);
        if (buffer.frames == 0) {
            voice.playing = false;
            continue;
        }
        // Linear between the two source frames around the position; a loop's last frame leads to its first.
        const auto at = static_cast<std::size_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(at));
        // At frame 9 of 10, a looping voice blends towards frame 0, while a one-shot blends frame
        // 9 with itself and so holds its value.
        const std::size_t next = at + 1 < buffer.frames ? at + 1 : (voice.loop ? 0 : at);
        const auto channels = static_cast<std::size_t>(buffer.channels);
        const auto sample = [&](std::size_t channel) {
            const float a = buffer.samples[at * channels + channel];
            const float b = buffer.samples[next * channels + channel];
            return a + (b - a) * fraction;
        };
        if (voice.current != voice.gain) {
            voice.current += voice.rampStep;
            // Rounding can carry the ramp past the gain, and a zero step would never reach it;
            // both cases snap to the gain.
            if ((voice.rampStep > 0.0f && voice.current > voice.gain) ||
                (voice.rampStep < 0.0f && voice.current < voice.gain) || voice.rampStep == 0.0f) {
                voice.current = voice.gain;
            }
        }
        // The sum is not clamped, so several loud voices can exceed 1. A mono buffer feeds both
        // sides.
        left += sample(0) * voice.current;
        right += sample(channels > 1 ? 1 : 0) * voice.current;
        // The rate ratio resamples: a 24000 Hz buffer in a 48000 Hz mix moves 0.5 source frames
        // per output frame.
        voice.position += static_cast<double>(buffer.sampleRate) / _sampleRate;
        if (voice.position >= static_cast<double>(buffer.frames)) {
            if (voice.loop) {
                // Keeps the overshoot so the loop stays in time: 10.5 in a 10-frame buffer becomes
                // 0.5. It also keeps the position below the frame count, which the indexing above
                // relies on.
                voice.position = std::fmod(voice.position, static_cast<double>(buffer.frames));
            } else {
                voice.playing = false;
                voice.position = 0.0;
            }
        }
    }
}

void MixingAudioBackend::Advance(double seconds)
{
    _pendingFrames += std::max(seconds, 0.0) * _sampleRate;
    // The fraction is carried to the next call so that no time is lost. At 48000 Hz, 0.0166 s is
    // 796.8 frames: 796 are mixed now and about 0.8 waits.
    const auto frames = static_cast<std::size_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float left = 0.0f;
        float right = 0.0f;
        MixFrame(left, right);
        _recording.push_back(left);
        _recording.push_back(right);
    }
}

// Finds the biggest jump between neighbouring frames on either side, which is how a click shows
// up. Each frame is compared with the one before it, so the first comparison is of from and from +
// 1, and to is exclusive.
float MixingAudioBackend::LargestStep(std::size_t from, std::size_t to) const
{
    float largest = 0.0f;
    const std::size_t end = std::min(to, FrameCount());
    for (std::size_t frame = from + 1; frame < end; ++frame) {
        const std::size_t i = frame * 2;
        largest = std::max(
            {largest, std::abs(_recording[i] - _recording[i - 2]), std::abs(_recording[i + 1] - _recording[i - 1])});
    }
    return largest;
}

// Peak absolute sample over frames from up to, but not including, to; an empty range gives 0.
float MixingAudioBackend::Loudest(std::size_t from, std::size_t to) const
{
    float loudest = 0.0f;
    const std::size_t end = std::min(to, FrameCount());
    for (std::size_t i = from * 2; i < end * 2; ++i) {
        loudest = std::max(loudest, std::abs(_recording[i]));
    }
    return loudest;
}

MixingAudioBackend::Voice& MixingAudioBackend::FindVoice(AudioVoiceId voice)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        throw std::invalid_argument("MixingAudioBackend: no voice " + std::to_string(voice));
    }
    return found->second;
}

} // namespace engine
