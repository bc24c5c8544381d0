#include <engine/audio/AudioSource.hpp>

#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>

#include <algorithm>

namespace engine {

AudioSource::~AudioSource()
{
    Release();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    // The old clip fades out on its own voice; the new one gets a voice of its own when played.
    if (_bufferClip) {
        Release();
    }
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* system = VoiceSystem()) {
        system->SetVolume(_voice, _volume);
    }
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (AudioSystem* system = VoiceSystem()) {
        system->Backend().SetLoop(_voice, _loop);
    }
}

void AudioSource::SetFades(double inSeconds, double outSeconds)
{
    _fadeIn = inSeconds;
    _fadeOut = outSeconds;
    if (AudioSystem* system = VoiceSystem()) {
        system->SetFades(_voice, _fadeIn, _fadeOut);
    }
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled()) {
        EngineLog::Warning("AudioSource on \"" + GetNode().Name() + "\": cannot play while disabled");
        return;
    }
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr || !_clip) {
        return;
    }
    // A sound still playing fades out on its own voice while the new one starts at once on another.
    if (VoiceSystem() != nullptr && system->IsPlaying(_voice)) {
        Release();
    }
    if (!PrepareVoice(*system)) {
        return;
    }
    system->Play(_voice);
}

void AudioSource::Stop()
{
    if (AudioSystem* system = VoiceSystem()) {
        system->Stop(_voice);
    }
}

bool AudioSource::IsPlaying() const
{
    AudioSystem* system = VoiceSystem();
    return system != nullptr && system->IsPlaying(_voice);
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Release();
}

// Compares ids, not just pointers, because a new system could be allocated at the address of an
// old one. Although const, it drops stale voice and buffer fields, so callers must not keep copies
// of them across this call.
AudioSystem* AudioSource::VoiceSystem() const
{
    if (_voice == 0) {
        return nullptr;
    }
    AudioSystem* system = AudioSystem::Current();
    if (system != nullptr && system->Id() == _systemId) {
        return system;
    }
    // The system that made the voice is gone or no longer current; it frees what it made.
    _systemId = 0;
    _voice = 0;
    _buffer = 0;
    _bufferClip.reset();
    return nullptr;
}

bool AudioSource::PrepareVoice(AudioSystem& system)
{
    AudioBackend& backend = system.Backend();
    if (VoiceSystem() == nullptr) {
        _voice = system.CreateVoice();
        if (_voice == 0) {
            return false;
        }
        _systemId = system.Id();
        system.SetVolume(_voice, _volume);
        system.SetFades(_voice, _fadeIn, _fadeOut);
        backend.SetLoop(_voice, _loop);
    }
    if (_bufferClip != _clip) {
        if (_bufferClip) {
            backend.SetBuffer(_voice, 0);
            system.ReleaseBuffer(*_bufferClip);
            _bufferClip.reset();
        }
        _buffer = system.AcquireBuffer(_clip);
        if (_buffer == 0) {
            return false;
        }
        _bufferClip = _clip;
        backend.SetBuffer(_voice, _buffer);
    }
    return true;
}

void AudioSource::Release()
{
    AudioSystem* system = VoiceSystem();
    if (system == nullptr) {
        return;
    }
    // The voice fades out on its own, then gives the buffer back; a source going away or changing its clip
    // never cuts its sound off.
    system->RetireVoice(_voice, std::move(_bufferClip));
    _systemId = 0;
    _voice = 0;
    _buffer = 0;
    _bufferClip.reset();
}

} // namespace engine
