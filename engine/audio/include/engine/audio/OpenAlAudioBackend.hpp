// Sound output through OpenAL (desktop and the web build); only core AL/ALC calls, no extensions.
#pragma once

#include <engine/audio/AudioBackend.hpp>

#include <memory>
#include <string>
#include <unordered_set>

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens the named device (the system's default when empty) and makes its context current. When no device
    // or context can be had, writes one warning line and returns a NullAudioBackend instead.
    static std::unique_ptr<AudioBackend> CreateOrNull(const std::string& deviceName = {});

    ~OpenAlAudioBackend() override;

    std::string_view Name() const override { return "openal"; }
    // The device's own name as OpenAL reports it.
    const std::string& DeviceName() const { return _deviceName; }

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
    // Sleeps while the mixer plays on.
    void Drain(double seconds) override;
    // Pauses the sounding sources and plays them on from there when resumed.
    void SetSuspended(bool suspended) override;

private:
    // ALCdevice and ALCcontext, kept opaque so that callers need no OpenAL headers.
    OpenAlAudioBackend(void* device, void* context, std::string deviceName);

    void* _device;
    void* _context;
    std::string _deviceName;
    std::unordered_set<AudioVoiceId> _voices;
    // Sources paused or started while suspended; they play on resume.
    std::unordered_set<AudioVoiceId> _held;
    bool _suspended = false;
};

} // namespace engine
