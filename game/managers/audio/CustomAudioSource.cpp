/*
 * Drives one engine source through a handle and keeps the playing and looping flags beside it;
 * both flags still change when the source no longer exists.
 */
#include "game/managers/audio/CustomAudioSource.hpp"

namespace Game::Managers {

CustomAudioSource::CustomAudioSource(engine::AudioSource* source) : _audioSource(source)
{
}

void CustomAudioSource::Play(bool looping)
{
    _isLooping = looping;
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->SetLoop(looping);
        source->Play();
    }
    _isPlaying = true;
}

void CustomAudioSource::Stop()
{
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    _isPlaying = false;
}

} // namespace Game::Managers
