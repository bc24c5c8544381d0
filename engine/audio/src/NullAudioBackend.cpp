/*
 * Simulates an audio output without making sound. Voices and buffers are map entries, a buffer
 * keeps just its clip's name and length, and playback is a position in seconds that Advance moves
 * forward. While recording is on, calls that create, destroy or change something on a voice or
 * buffer are logged, voice calls together with the voice's state. Unknown ids throw, and so does
 * destroying a buffer that a voice still holds.
 */
#include <engine/audio/NullAudioBackend.hpp>

#include <engine/audio/AudioClip.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

std::string_view ToString(AudioCallKind kind)
{
    switch (kind) {
    case AudioCallKind::CreateBuffer:
        return "create-buffer";
    case AudioCallKind::DestroyBuffer:
        return "destroy-buffer";
    case AudioCallKind::CreateVoice:
        return "create-voice";
    case AudioCallKind::DestroyVoice:
        return "destroy-voice";
    case AudioCallKind::SetBuffer:
        return "set-buffer";
    case AudioCallKind::SetVolume:
        return "set-volume";
    case AudioCallKind::SetLoop:
        return "set-loop";
    case AudioCallKind::Play:
        return "play";
    case AudioCallKind::Stop:
        return "stop";
    }
    // Reached just for a value outside the listed enumerators; leaving out a default label lets
    // compilers warn when a new one is not handled.
    return "unknown";
}

AudioBufferId NullAudioBackend::CreateBuffer(const AudioClip& clip)
{
    // Ids count upwards, so the id of a destroyed buffer is not handed out again.
    const AudioBufferId id = _nextBuffer++;
    _buffers[id] = Buffer{clip.Name(), clip.Length()};
    if (_recording) {
        // Logged directly, since Record looks up a voice and none is involved here; voice 0 stands
        // for that.
        _calls.push_back({AudioCallKind::CreateBuffer, 0, id, clip.Name()});
    }
    return id;
}

void NullAudioBackend::DestroyBuffer(AudioBufferId buffer)
{
    const auto found = _buffers.find(buffer);
    if (found == _buffers.end()) {
        throw std::invalid_argument("NullAudioBackend: no buffer " + std::to_string(buffer));
    }
    // A voice holding the buffer blocks this even when it is stopped. Callers set buffer 0 on the
    // voice first, as AudioSource does.
    for (const auto& [id, voice] : _voices) {
        if (voice.buffer == buffer) {
            throw std::logic_error("NullAudioBackend: buffer " + std::to_string(buffer) + " is still set on voice " +
                                   std::to_string(id));
        }
    }
    // Must come before the erase, which would destroy the clip name being logged.
    if (_recording) {
        _calls.push_back({AudioCallKind::DestroyBuffer, 0, buffer, found->second.clip});
    }
    _buffers.erase(found);
}

AudioVoiceId NullAudioBackend::CreateVoice()
{
    const AudioVoiceId id = _nextVoice++;
    _voices[id] = VoiceState{};
    Record(AudioCallKind::CreateVoice, id);
    return id;
}

void NullAudioBackend::DestroyVoice(AudioVoiceId voice)
{
    // Called for its exception on an unknown id. Record then needs the voice to be still in the
    // map, so the erase comes last.
    FindVoice(voice);
    Record(AudioCallKind::DestroyVoice, voice);
    _voices.erase(voice);
}

void NullAudioBackend::SetBuffer(AudioVoiceId voice, AudioBufferId buffer)
{
    VoiceState* state = FindVoice(voice);
    std::string clip;
    // The buffer is looked up before the voice is changed, so an unknown id throws and leaves the
    // voice as it was. Buffer 0 takes the current one off and clears the clip name.
    if (buffer != 0) {
        const auto found = _buffers.find(buffer);
        if (found == _buffers.end()) {
            throw std::invalid_argument("NullAudioBackend: no buffer " + std::to_string(buffer));
        }
        clip = found->second.clip;
    }
    // Setting a buffer stops and rewinds the voice, even when it is the same buffer again.
    state->playing = false;
    state->position = 0.0;
    state->buffer = buffer;
    state->clip = std::move(clip);
    Record(AudioCallKind::SetBuffer, voice);
}

void NullAudioBackend::SetVolume(AudioVoiceId voice, float volume)
{
    // The log shows the clamped value: a volume of 1.5 is stored and recorded as 1.0.
    FindVoice(voice)->volume = std::clamp(volume, 0.0f, 1.0f);
    Record(AudioCallKind::SetVolume, voice);
}

void NullAudioBackend::SetLoop(AudioVoiceId voice, bool loop)
{
    FindVoice(voice)->loop = loop;
    Record(AudioCallKind::SetLoop, voice);
}

void NullAudioBackend::Play(AudioVoiceId voice)
{
    VoiceState* state = FindVoice(voice);
    // A voice without a buffer stops at once, as a real output does.
    state->playing = state->buffer != 0;
    // Play starts from the beginning, also on a voice that is already playing.
    state->position = 0.0;
    Record(AudioCallKind::Play, voice);
}

void NullAudioBackend::Stop(AudioVoiceId voice)
{
    VoiceState* state = FindVoice(voice);
    state->playing = false;
    state->position = 0.0;
    Record(AudioCallKind::Stop, voice);
}

bool NullAudioBackend::IsPlaying(AudioVoiceId voice) const
{
    const VoiceState* state = Voice(voice);
    if (state == nullptr) {
        throw std::invalid_argument("NullAudioBackend: no voice " + std::to_string(voice));
    }
    return state->playing;
}

// Moves playing voices on by the given seconds. With a 1.5 s clip at 1.25 s, a step of 0.5 gives
// 1.75: a looping voice wraps to 0.25, another stops with its position at 1.5.
void NullAudioBackend::Advance(double seconds)
{
    if (_suspended) {
        return;
    }
    for (auto& [id, voice] : _voices) {
        if (!voice.playing) {
            continue;
        }
        // The lookup succeeds because a playing voice has a buffer and DestroyBuffer refuses one
        // that is held.
        const double length = _buffers.at(voice.buffer).length;
        voice.position += seconds;
        if (voice.position < length) {
            continue;
        }
        // A looping clip of length 0 has to stop, as fmod by zero gives NaN. fmod also copes with
        // a step that spans several loops.
        if (voice.loop && length > 0.0) {
            voice.position = std::fmod(voice.position, length);
        } else {
            voice.playing = false;
            voice.position = length;
        }
    }
}

const NullAudioBackend::VoiceState* NullAudioBackend::Voice(AudioVoiceId voice) const
{
    const auto found = _voices.find(voice);
    return found == _voices.end() ? nullptr : &found->second;
}

NullAudioBackend::VoiceState* NullAudioBackend::FindVoice(AudioVoiceId voice)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        throw std::invalid_argument("NullAudioBackend: no voice " + std::to_string(voice));
    }
    return &found->second;
}

// Logs the voice as it stands now, so setters call this after their change and DestroyVoice calls
// it before erasing.
void NullAudioBackend::Record(AudioCallKind kind, AudioVoiceId voice)
{
    if (!_recording) {
        return;
    }
    const VoiceState& state = _voices.at(voice);
    _calls.push_back({kind, voice, state.buffer, state.clip, state.volume, state.loop});
}

} // namespace engine
