// What a sound output offers the engine: buffers made from clips, and voices that play one buffer each.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// 0 is never a valid buffer or voice.
using AudioBufferId = std::uint32_t;
using AudioVoiceId = std::uint32_t;

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // Copies the clip's samples; returns 0 when the output refuses them.
    virtual AudioBufferId CreateBuffer(const AudioClip& clip) = 0;
    // The buffer must no longer be set on any voice.
    virtual void DestroyBuffer(AudioBufferId buffer) = 0;

    // A new voice is stopped, holds no buffer, volume 1, not looping. Returns 0 when none can be made.
    virtual AudioVoiceId CreateVoice() = 0;
    virtual void DestroyVoice(AudioVoiceId voice) = 0;

    // Stops the voice first; 0 clears it.
    virtual void SetBuffer(AudioVoiceId voice, AudioBufferId buffer) = 0;
    // Clamped to 0..1.
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    virtual void SetLoop(AudioVoiceId voice, bool loop) = 0;
    // Always from the start, also when already playing.
    virtual void Play(AudioVoiceId voice) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    // False once a one-shot buffer has played to its end.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;

    // Called once a frame with real seconds; an output that mixes on its own thread ignores it.
    virtual void Advance(double seconds) { (void)seconds; }
    // Lets the output play on for `seconds` of real time before it is torn down (a gain just set to 0 is
    // then heard to its end): an output that mixes on its own thread waits that long, others mix it at once.
    virtual void Drain(double seconds) { Advance(seconds); }

    // Suspended: every sounding voice holds its place and is silent until resumed; a voice started meanwhile
    // starts on resume. Voices still count as playing.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
};

} // namespace engine
