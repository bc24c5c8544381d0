/*
 * Owns the audio back end and tracks the voices and buffers made through it, so that the
 * destructor can free those still left. A clip has one buffer however many users it has:
 * AcquireBuffer counts a user in and ReleaseBuffer counts one out. AttachTo hooks the system into
 * a frame loop, which then advances it in the input phase. The current system is a slot in the
 * engine context.
 */
#include <engine/audio/AudioSystem.hpp>

#include <engine/app/EngineContext.hpp>
#include <engine/app/RequireService.hpp>

#include <engine/audio/AudioClip.hpp>
#include <engine/time/FrameLoop.hpp>

#include <stdexcept>

namespace engine {

namespace {

// Process-wide, so a system's id is never that of another run's.
std::uint32_t g_nextId = 1;

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)), _id(g_nextId++)
{
    if (!_backend) {
        throw std::invalid_argument("AudioSystem needs a back end");
    }
}

AudioSystem::~AudioSystem()
{
    Detach();
    EngineContext::Withdraw(this);
    // Voices go before buffers, because a back end may refuse to destroy a buffer that is still
    // set on a voice, as NullAudioBackend does.
    for (const AudioVoiceId voice : _voices) {
        _backend->DestroyVoice(voice);
    }
    for (const auto& [clip, entry] : _buffers) {
        _backend->DestroyBuffer(entry.buffer);
    }
}

AudioSystem* AudioSystem::Current()
{
    return EngineContext::Current().Service<AudioSystem>();
}

AudioSystem& AudioSystem::Require()
{
    return RequireService(Current(), "AudioSystem", "audio system");
}

void AudioSystem::SetCurrent(AudioSystem* system)
{
    EngineContext::Current().Service<AudioSystem>() = system;
}

void AudioSystem::AttachTo(FrameLoop& loop)
{
    // Dropping the earlier hook first keeps a second attach from advancing the sound twice per
    // frame.
    Detach();
    _loop = &loop;
    _hook = loop.AddHook(FramePhase::Input, [this] { Advance(_loop->UnscaledDeltaTime()); });
}

void AudioSystem::Detach()
{
    // A loop destroyed before us took its hooks with it.
    if (_loop != nullptr && FrameLoop::Current() == _loop) {
        _loop->RemoveHook(_hook);
    }
    _loop = nullptr;
    _hook = 0;
}

void AudioSystem::SetSuspended(bool suspended)
{
    if (suspended != _suspended) {
        _suspended = suspended;
        _backend->SetSuspended(suspended);
    }
}

AudioVoiceId AudioSystem::CreateVoice()
{
    const AudioVoiceId voice = _backend->CreateVoice();
    if (voice != 0) {
        _voices.insert(voice);
    }
    return voice;
}

void AudioSystem::DestroyVoice(AudioVoiceId voice)
{
    // An id that is not in the set is ignored, so destroying a voice twice reaches the back end
    // once.
    if (_voices.erase(voice) != 0) {
        _backend->DestroyVoice(voice);
    }
}

AudioBufferId AudioSystem::AcquireBuffer(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip) {
        return 0;
    }
    // The key is the clip's address, so two clips with equal samples get separate buffers.
    const auto found = _buffers.find(clip.get());
    if (found != _buffers.end()) {
        ++found->second.users;
        return found->second.buffer;
    }
    const AudioBufferId buffer = _backend->CreateBuffer(*clip);
    // A failed buffer is not stored, so a later call tries again.
    if (buffer != 0) {
        _buffers.emplace(clip.get(), BufferEntry{clip, buffer, 1});
    }
    return buffer;
}

void AudioSystem::ReleaseBuffer(const AudioClip& clip)
{
    const auto found = _buffers.find(&clip);
    if (found == _buffers.end()) {
        return;
    }
    // With two users the first release leaves the count at 1 and the buffer in place; the second
    // brings it to 0 and destroys it.
    if (--found->second.users == 0) {
        _backend->DestroyBuffer(found->second.buffer);
        _buffers.erase(found);
    }
}

} // namespace engine
