/*
 * Plays 16-bit PCM clips through OpenAL, using OpenAL's own buffer and source names as ids and 0
 * as the id of a failed creation. The factory opens a device and makes a context current, which
 * the later calls rely on, or falls back to a silent back end. A clip is uploaded to a buffer, the
 * buffer is set on a voice, and the voice is then played. Suspension runs through two shared sets:
 * _voices holds the live sources, and _held those that must sound once suspension ends.
 */
#include <engine/audio/OpenAlAudioBackend.hpp>

#include <engine/audio/AudioClip.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/EngineLog.hpp>

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace engine {

namespace {

ALCdevice* AsDevice(void* device)
{
    return static_cast<ALCdevice*>(device);
}

ALCcontext* AsContext(void* context)
{
    return static_cast<ALCcontext*>(context);
}

// Clears a stale error so the next check sees only the call it guards.
void ClearAlError()
{
    alGetError();
}

std::string AlErrorText(ALenum code)
{
    // alGetString gives null for a code it does not know, so the number is shown instead.
    const ALchar* text = alGetString(code);
    return text != nullptr ? text : "AL error " + std::to_string(code);
}

} // namespace

// Does not return null: when the device or context fails, the caller gets a NullAudioBackend and
// the game runs on without sound.
std::unique_ptr<AudioBackend> OpenAlAudioBackend::CreateOrNull(const std::string& deviceName)
{
    const std::string shown = deviceName.empty() ? "the default device" : "device \"" + deviceName + "\"";
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        EngineLog::Warning("OpenAL could not open " + shown + "; sound is silent (null audio back end)");
        return std::make_unique<NullAudioBackend>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either step can fail, so the context is destroyed only if it was made, and before its device
    // is closed.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        EngineLog::Warning("OpenAL could not create a context on " + shown + "; sound is silent (null audio back end)");
        return std::make_unique<NullAudioBackend>();
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<AudioBackend>(new OpenAlAudioBackend(device, context, name != nullptr ? name : ""));
}

// Takes ownership of both handles; the destructor releases them.
OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context, std::string deviceName)
    : _device(device), _context(context), _deviceName(std::move(deviceName))
{
}

OpenAlAudioBackend::~OpenAlAudioBackend()
{
    // OpenAL does not allow a current context to be destroyed, so it is released first, but only
    // if it is still this one.
    if (alcGetCurrentContext() == AsContext(_context)) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(AsContext(_context));
    alcCloseDevice(AsDevice(_device));
}

AudioBufferId OpenAlAudioBackend::CreateBuffer(const AudioClip& clip)
{
    const auto samples = clip.Samples();
    // alBufferData takes its size as a signed 32-bit value. The limit of 2147483647 bytes is about
    // 3.1 hours of 16-bit stereo at 48000 Hz.
    if (samples.size_bytes() > static_cast<std::size_t>(INT_MAX)) {
        EngineLog::Error("OpenAL: clip \"" + clip.Name() + "\" is too large for one buffer");
        return 0;
    }
    ClearAlError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        EngineLog::Error("OpenAL: cannot create a buffer for clip \"" + clip.Name() + "\": " + AlErrorText(error));
        return 0;
    }
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // The name already exists when the upload fails, so it is deleted here or it would leak.
        alDeleteBuffers(1, &buffer);
        EngineLog::Error("OpenAL: cannot fill the buffer for clip \"" + clip.Name() + "\": " + AlErrorText(error));
        return 0;
    }
    return buffer;
}

// OpenAL refuses to delete a buffer still attached to a source, so detach it first with
// SetBuffer(voice, 0) or destroy the voice.
void OpenAlAudioBackend::DestroyBuffer(AudioBufferId buffer)
{
    const ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

AudioVoiceId OpenAlAudioBackend::CreateVoice()
{
    ClearAlError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        EngineLog::Error("OpenAL: cannot create a source: " + AlErrorText(error));
        return 0;
    }
    // Sounds are not placed in space: keep them at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    _voices.insert(source);
    return source;
}

void OpenAlAudioBackend::DestroyVoice(AudioVoiceId voice)
{
    const ALuint id = voice;
    alSourceStop(id);
    alDeleteSources(1, &id);
    // Both sets must forget the voice, or a later SetSuspended would act on a deleted source.
    _voices.erase(voice);
    _held.erase(voice);
}

void OpenAlAudioBackend::SetBuffer(AudioVoiceId voice, AudioBufferId buffer)
{
    // A playing source refuses a new buffer.
    alSourceStop(voice);
    // Without this, the end of a suspension would start the new buffer with no call to Play.
    _held.erase(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlAudioBackend::SetVolume(AudioVoiceId voice, float volume)
{
    // OpenAL rejects a negative gain, so -0.2 becomes 0, and 1.4 becomes 1.
    alSourcef(voice, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetLoop(AudioVoiceId voice, bool loop)
{
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(AudioVoiceId voice)
{
    // Playing a paused source would resume it midway; rewinding makes every Play start at the
    // beginning, including one held until suspension ends.
    alSourceRewind(voice);
    if (_suspended) {
        _held.insert(voice);
        return;
    }
    alSourcePlay(voice);
}

void OpenAlAudioBackend::Stop(AudioVoiceId voice)
{
    alSourceStop(voice);
    _held.erase(voice);
}

bool OpenAlAudioBackend::IsPlaying(AudioVoiceId voice) const
{
    // A held voice is paused or rewound in OpenAL, yet counts as playing, so a suspension is not
    // mistaken for the end of the sound.
    if (_held.contains(voice)) {
        return true;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::Drain(double seconds)
{
#ifdef __EMSCRIPTEN__
    (void)seconds; // the page's audio runs on while the main thread cannot wait
#else
    // Blocks the calling thread. Voices do not advance while suspended, so waiting then would gain
    // nothing.
    if (seconds > 0.0 && !_suspended) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
#endif
}

void OpenAlAudioBackend::SetSuspended(bool suspended)
{
    if (suspended == _suspended) {
        return;
    }
    _suspended = suspended;
    if (suspended) {
        for (const AudioVoiceId voice : _voices) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice, AL_SOURCE_STATE, &state);
            // Voices that had finished or were stopped are left out, so resuming does not restart
            // them.
            if (state == AL_PLAYING) {
                alSourcePause(voice);
                _held.insert(voice);
            }
        }
        return;
    }
    // A voice paused 1.5 seconds in continues from there, while one played during the suspension
    // was rewound and starts from 0.
    for (const AudioVoiceId voice : _held) {
        alSourcePlay(voice);
    }
    _held.clear();
}

} // namespace engine
