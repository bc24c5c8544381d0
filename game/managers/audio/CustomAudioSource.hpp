// One sound's engine audio source with the flags the sound manager decides by.
#pragma once

#include <engine/audio/AudioSource.hpp>
#include <engine/core/Handle.hpp>

namespace Game::Managers {

class CustomAudioSource {
public:
    explicit CustomAudioSource(engine::AudioSource* source);

    // Null once the source's node has been destroyed.
    engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
    bool IsLooping() const { return _isLooping; }
    // True from the last Play until Stop, also after a one-shot clip has reached its end.
    bool IsPlaying() const { return _isPlaying; }

    // Restarts the clip from the beginning.
    void Play(bool looping);
    void Stop();

private:
    engine::Handle<engine::AudioSource> _audioSource;
    bool _isLooping = false;
    bool _isPlaying = false;
};

} // namespace Game::Managers
