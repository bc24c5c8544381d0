/*
 * Plays voices through an AudioBackend so that starts, stops and suspends do not click. The gain
 * sent to the back end is a voice's volume times its own fade level times a suspend level shared
 * by the whole system. Play, Stop and RetireVoice set a fade target and, on an audible voice, a
 * pending action; Advance, hooked into the frame loop, moves the levels and calls Finish once
 * silence has lasted QuietSeconds. Clips are uploaded once and shared by user count, so each
 * successful AcquireBuffer needs a matching release.
 */
#include <engine/audio/AudioSystem.hpp>

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/audio/AudioClip.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// A fade begins: the frames that carry it are due.
void WakeLoop(FrameLoop* loop)
{
    if (loop != nullptr) {
        loop->KeepAwake();
    }
}

// Process-wide, so a system's id is never that of another run's.
std::uint32_t g_nextId = 1;

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)), _id(g_nextId++)
{
    if (!_backend) {
        throw std::invalid_argument("AudioSystem needs a back end");
    }
}

// The order matters. The frame hook goes first because it captures this, and voices are destroyed
// before buffers because a back end may refuse to drop a buffer that a voice still holds, as
// MixingAudioBackend does.
AudioSystem::~AudioSystem()
{
    Detach();
    EngineContext::Withdraw(this);
    // Whatever still sounds (the music when the game quits) goes silent before it is cut off.
    bool sounding = false;
    for (const auto& [voice, state] : _voices) {
        if (Audible(voice, state)) {
            _backend->SetVolume(voice, 0.0f);
            sounding = true;
        }
    }
    if (sounding) {
        _backend->Drain(QuietSeconds);
    }
    for (const auto& [voice, state] : _voices) {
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

// Drops any earlier hook first, so two loops never both drive Advance.
void AudioSystem::AttachTo(FrameLoop& loop)
{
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

// Only picks the direction; Advance moves _suspendLevel and holds the back end after the quiet
// time. Resuming before then just turns the fade around.
void AudioSystem::SetSuspended(bool suspended)
{
    if (suspended == _suspended) {
        return;
    }
    _suspended = suspended;
    _suspendQuiet = 0.0;
    WakeLoop(_loop);
    // Resuming: the voices come back silent and fade in from where they were held.
    if (!suspended && _backendSuspended) {
        _backendSuspended = false;
        _backend->SetSuspended(false);
    }
}

// The back end gets the elapsed time before any gain changes, so MixingAudioBackend renders that
// stretch at the earlier gains.
void AudioSystem::Advance(double seconds)
{
    _backend->Advance(seconds);
    seconds = std::max(seconds, 0.0);
    const auto step = static_cast<float>(seconds / FadeSeconds);
    const float suspendTarget = _suspended ? 0.0f : 1.0f;
    const bool suspendMoved = _suspendLevel != suspendTarget;
    if (suspendMoved) {
        // Clamping makes the level land exactly on 0 or 1, which ends the fade. With a step of
        // 0.3, a resume runs 0, 0.3, 0.6, 0.9, 1.
        _suspendLevel = _suspendLevel < suspendTarget ? std::min(suspendTarget, _suspendLevel + step)
                                                      : std::max(suspendTarget, _suspendLevel - step);
    } else if (_suspended && !_backendSuspended) {
        _suspendQuiet += seconds;
        if (_suspendQuiet >= QuietSeconds) {
            _backendSuspended = true;
            _backend->SetSuspended(true);
        }
    }
    // Fades and the actions waiting on them need the frames that follow.
    bool busy = suspendMoved || (_suspended && !_backendSuspended);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& voice = it->second;
        const bool moved = voice.level != voice.target;
        if (moved) {
            const bool rising = voice.level < voice.target;
            // With a fadeIn of 0.5 s, a frame of 0.1 s adds 0.2, so a full rise lasts about five
            // frames.
            const auto own = static_cast<float>(seconds / (rising ? voice.fadeIn : voice.fadeOut));
            voice.level =
                rising ? std::min(voice.target, voice.level + own) : std::max(voice.target, voice.level - own);
            voice.quiet = 0.0;
        }
        // Read before Finish can clear the pending action, so a restart still gets the next frame,
        // where its fade in begins.
        busy = busy || moved || voice.pending != Pending::None;
        if (moved || suspendMoved) {
            ApplyGain(it->first, voice);
        }
        // The action waits from the frame after the gain reached silence, so the output has played that out.
        if (!moved && voice.pending != Pending::None && voice.level == 0.0f) {
            voice.quiet += seconds;
            // False means the back end's voice is gone, so the entry must go too; erase returns
            // the next iterator, hence the skipped increment.
            if (voice.quiet >= QuietSeconds && !Finish(it->first, voice)) {
                it = _voices.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (busy && _loop != nullptr) {
        _loop->KeepAwake();
    }
}

// A 0 from the back end is passed on untracked, and later calls with it find no entry and do
// nothing.
AudioVoiceId AudioSystem::CreateVoice()
{
    const AudioVoiceId voice = _backend->CreateVoice();
    if (voice != 0) {
        _voices[voice] = Voice{};
        _backend->SetVolume(voice, 0.0f);
    }
    return voice;
}

// Cuts the voice off with no fade. The buffer is released here only if a retirement was pending;
// otherwise that stays with the caller.
void AudioSystem::DestroyVoice(AudioVoiceId voice)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    if (found->second.retiredClip) {
        _backend->SetBuffer(voice, 0);
        ReleaseBuffer(*found->second.retiredClip);
    }
    _voices.erase(found);
    _backend->DestroyVoice(voice);
}

void AudioSystem::ApplyGain(AudioVoiceId id, const Voice& voice)
{
    _backend->SetVolume(id, voice.volume * voice.level * _suspendLevel);
}

// Decides whether an action must fade out first or can happen at once.
bool AudioSystem::Audible(AudioVoiceId id, const Voice& voice) const
{
    return voice.level * _suspendLevel > 0.0f && voice.volume > 0.0f && _backend->IsPlaying(id);
}

// Carries out the action that waited for silence. After Retire it returns false and leaves the map
// entry to the caller, since Advance is iterating over the map.
bool AudioSystem::Finish(AudioVoiceId id, Voice& voice)
{
    const Pending pending = voice.pending;
    voice.pending = Pending::None;
    voice.quiet = 0.0;
    switch (pending) {
    case Pending::None:
        return true;
    case Pending::Stop:
        _backend->Stop(id);
        return true;
    case Pending::Restart:
        // The level is still 0 here, so playback restarts unheard and the new target makes Advance
        // raise it.
        _backend->Play(id);
        voice.target = 1.0f;
        WakeLoop(_loop);
        return true;
    case Pending::Retire:
        _backend->Stop(id);
        // Unset first, because the release below may destroy the buffer.
        _backend->SetBuffer(id, 0);
        if (voice.retiredClip) {
            ReleaseBuffer(*voice.retiredClip);
        }
        _backend->DestroyVoice(id);
        return false;
    }
    return true;
}

// Applies at once and leaves level and target alone, so a running fade carries on at the new
// scale.
void AudioSystem::SetVolume(AudioVoiceId voice, float volume)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain(voice, found->second);
}

void AudioSystem::SetFades(AudioVoiceId voice, double inSeconds, double outSeconds)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    // NaN and anything shorter fall back to the click-free shortest.
    found->second.fadeIn = std::isnan(inSeconds) ? FadeSeconds : std::max(inSeconds, FadeSeconds);
    found->second.fadeOut = std::isnan(outSeconds) ? FadeSeconds : std::max(outSeconds, FadeSeconds);
}

// An audible voice is faded out first and restarted by Finish. A retiring voice cannot be brought
// back.
void AudioSystem::Play(AudioVoiceId voice)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end() || found->second.pending == Pending::Retire) {
        return;
    }
    Voice& state = found->second;
    if (Audible(voice, state)) {
        state.pending = Pending::Restart;
        state.target = 0.0f;
        WakeLoop(_loop);
        return;
    }
    // Silent already: start at once from the start, at no gain.
    state.pending = Pending::None;
    state.level = 0.0f;
    state.target = 1.0f;
    WakeLoop(_loop);
    state.quiet = 0.0;
    ApplyGain(voice, state);
    _backend->Play(voice);
}

void AudioSystem::Stop(AudioVoiceId voice)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end() || found->second.pending == Pending::Retire) {
        return;
    }
    Voice& state = found->second;
    state.target = 0.0f;
    WakeLoop(_loop);
    if (Audible(voice, state)) {
        state.pending = Pending::Stop;
        return;
    }
    // Nothing can be heard, so there is no wait. This also cancels a restart that had already
    // faded to 0.
    state.pending = Pending::None;
    state.level = 0.0f;
    ApplyGain(voice, state);
    _backend->Stop(voice);
}

// Answers by what was asked for, not by what still sounds: a voice fading out to stop counts as
// stopped, one fading out to restart as playing.
bool AudioSystem::IsPlaying(AudioVoiceId voice) const
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return false;
    }
    switch (found->second.pending) {
    case Pending::Stop:
    case Pending::Retire:
        return false;
    case Pending::Restart:
        return true;
    case Pending::None:
        break;
    }
    return _backend->IsPlaying(voice);
}

// Takes over the voice and the caller's use of the clip's buffer, so the caller must release
// neither. A null clip releases nothing.
void AudioSystem::RetireVoice(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip)
{
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    Voice& state = found->second;
    state.retiredClip = std::move(clip);
    state.target = 0.0f;
    WakeLoop(_loop);
    if (Audible(voice, state)) {
        state.pending = Pending::Retire;
        return;
    }
    // Finish needs the pending value to take its Retire branch; it does not erase the entry, so
    // that follows here.
    state.pending = Pending::Retire;
    Finish(voice, state);
    _voices.erase(found);
}

AudioClip AudioSystem::EdgeFaded(const AudioClip& clip)
{
    const std::span<const std::int16_t> samples = clip.Samples();
    std::vector<std::int16_t> faded(samples.begin(), samples.end());
    const auto channels = static_cast<std::size_t>(clip.Channels());
    const std::size_t frames = clip.FrameCount();
    // A quarter of a very short clip at most, so its middle still sounds.
    const std::size_t edge = std::min(frames / 4, static_cast<std::size_t>(std::ceil(EdgeSeconds * clip.SampleRate())));
    // With 8 frames and an edge of 2 the gains are 0 and 0.5: frames 0 and 7 become 0, frames 1
    // and 6 are halved. Under 4 frames the edge is 0 and nothing changes.
    for (std::size_t i = 0; i < edge; ++i) {
        // Rises from 0 at the first frame, and falls to 0 at the last.
        const double gain = static_cast<double>(i) / static_cast<double>(edge);
        for (std::size_t c = 0; c < channels; ++c) {
            auto& head = faded[i * channels + c];
            auto& tail = faded[(frames - 1 - i) * channels + c];
            head = static_cast<std::int16_t>(std::lround(head * gain));
            tail = static_cast<std::int16_t>(std::lround(tail * gain));
        }
    }
    return AudioClip(clip.Name(), clip.Channels(), clip.SampleRate(), std::move(faded));
}

// Keyed by the clip's address, so equal clips at different addresses get separate buffers. A
// result of 0 is not counted and needs no release.
AudioBufferId AudioSystem::AcquireBuffer(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip) {
        return 0;
    }
    const auto found = _buffers.find(clip.get());
    if (found != _buffers.end()) {
        ++found->second.users;
        return found->second.buffer;
    }
    // The back end copies the samples; the faded copy goes when it has.
    const AudioBufferId buffer = _backend->CreateBuffer(EdgeFaded(*clip));
    if (buffer != 0) {
        _buffers.emplace(clip.get(), BufferEntry{clip, buffer, 1});
    }
    return buffer;
}

// No voice may still hold the buffer when its last user goes, as it is destroyed on the spot.
void AudioSystem::ReleaseBuffer(const AudioClip& clip)
{
    const auto found = _buffers.find(&clip);
    if (found == _buffers.end()) {
        return;
    }
    if (--found->second.users == 0) {
        _backend->DestroyBuffer(found->second.buffer);
        _buffers.erase(found);
    }
}

} // namespace engine
