// Plays one clip on its node through the current audio system: clip, volume, loop, play, stop.
#pragma once

#include <engine/audio/AudioBackend.hpp>
#include <engine/core/Component.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Stops the source when it changes the clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // How long the sound swells in when played and dies away when stopped (AudioSystem::SetFades); the short
    // click-free fade of every sound unless set.
    void SetFades(double inSeconds, double outSeconds);

    // From the start, also when already playing (the sound that plays fades out as the new one starts). A disabled
    // source refuses with a warning line; without a clip or a current audio system nothing sounds.
    void Play();
    void Stop();
    // The output's own state: false once a one-shot clip has played to its end.
    bool IsPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The current system when it is the one that made our voice; otherwise forgets the voice.
    AudioSystem* VoiceSystem() const;
    bool PrepareVoice(AudioSystem& system);
    void Release();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    // 0: the system's shortest fade.
    double _fadeIn = 0.0;
    double _fadeOut = 0.0;

    // Output resources, valid only while the system with _systemId is current.
    mutable std::uint32_t _systemId = 0;
    mutable AudioVoiceId _voice = 0;
    mutable AudioBufferId _buffer = 0;
    mutable std::shared_ptr<const AudioClip> _bufferClip; // the clip _buffer was made from
};

} // namespace engine
