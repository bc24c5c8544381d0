// Silent output for headless runs and tests: keeps each voice's state and records every call made to it.
#pragma once

#include <engine/audio/AudioBackend.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AudioCallKind : std::uint8_t {
    CreateBuffer,
    DestroyBuffer,
    CreateVoice,
    DestroyVoice,
    SetBuffer,
    SetVolume,
    SetLoop,
    Play,
    Stop
};

// "create-buffer", "destroy-buffer", "create-voice", "destroy-voice", "set-buffer", "set-volume", "set-loop",
// "play", "stop".
std::string_view ToString(AudioCallKind kind);

// One call with the voice's state right after it (buffer calls carry only the buffer and clip name).
struct AudioCall {
    AudioCallKind kind;
    AudioVoiceId voice = 0;
    AudioBufferId buffer = 0;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool operator==(const AudioCall&) const = default;
};

class NullAudioBackend final : public AudioBackend {
public:
    struct VoiceState {
        AudioBufferId buffer = 0;
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0; // seconds into the buffer
    };

    std::string_view Name() const override { return "null"; }

    AudioBufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(AudioBufferId buffer) override;
    AudioVoiceId CreateVoice() override;
    void DestroyVoice(AudioVoiceId voice) override;
    void SetBuffer(AudioVoiceId voice, AudioBufferId buffer) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetLoop(AudioVoiceId voice, bool loop) override;
    void Play(AudioVoiceId voice) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;

    // Moves every playing voice on; a one-shot voice stops at its buffer's end. Nothing moves while suspended.
    void Advance(double seconds) override;
    void SetSuspended(bool suspended) override { _suspended = suspended; }
    bool Suspended() const { return _suspended; }

    const std::vector<AudioCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // On by default; long headless runs turn it off so the record does not grow without end.
    void SetRecording(bool on) { _recording = on; }
    bool Recording() const { return _recording; }
    // Nullptr for a voice that does not exist.
    const VoiceState* Voice(AudioVoiceId voice) const;
    std::size_t VoiceCount() const { return _voices.size(); }
    std::size_t BufferCount() const { return _buffers.size(); }

private:
    struct Buffer {
        std::string clip;
        double length = 0.0;
    };

    VoiceState* FindVoice(AudioVoiceId voice);
    void Record(AudioCallKind kind, AudioVoiceId voice);

    std::unordered_map<AudioBufferId, Buffer> _buffers;
    std::unordered_map<AudioVoiceId, VoiceState> _voices;
    std::vector<AudioCall> _calls;
    AudioBufferId _nextBuffer = 1;
    AudioVoiceId _nextVoice = 1;
    bool _recording = true;
    bool _suspended = false;
};

} // namespace engine
