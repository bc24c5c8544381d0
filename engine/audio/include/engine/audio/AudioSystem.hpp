// The process-wide sound output that audio sources use; the app picks its back end and makes it current.
// No voice starts, stops, pauses or resumes with a step in its sound: each of those is a short fade of the voice's
// gain, played out over the frames, and the action that silences a voice waits until the fade is heard to its end.
// Every clip's buffer also begins and ends at silence, so a loop's seam and a one-shot's end are free of steps.
#pragma once

#include <engine/audio/AudioBackend.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class AudioClip;
class FrameLoop;

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // Destroys every voice and buffer it made; sources that still refer to them go silent.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Nullptr when the run has installed none: sources then play nothing.
    static AudioSystem* Current();
    // The running one, or a std::logic_error naming what is missing.
    static AudioSystem& Require();

    AudioBackend& Backend() { return *_backend; }
    // Unique over the run, so a source can tell whether its voice belongs to the current system.
    std::uint32_t Id() const { return _id; }

    // Length of a voice's fades in and out unless its source asks for others, in real seconds.
    static constexpr double FadeSeconds = 0.06;
    // Once a fade reached silence, the output is given this long to play it out before the voice is stopped.
    static constexpr double QuietSeconds = 0.03;
    // Length of the rise from and fall to silence at both ends of every clip's buffer.
    static constexpr double EdgeSeconds = 0.005;

    // Once a frame with real seconds: moves the fades on (and lets the null back end finish one-shot sounds).
    void Advance(double seconds);
    // Advances by the loop's unscaled frame time at the start of every frame until detached or destroyed.
    void AttachTo(FrameLoop& loop);
    void Detach();

    // While the game is hidden: the output falls silent and resumes where it was.
    void SetSuspended(bool suspended);
    bool Suspended() const { return _suspended; }

    AudioVoiceId CreateVoice();
    // At once, sounding or not; a source that lets its voice go retires it instead.
    void DestroyVoice(AudioVoiceId voice);

    // What a source asks of its voice; the back end hears the volume times the fade.
    void SetVolume(AudioVoiceId voice, float volume);
    // How long the voice takes to rise from silence and to fall to it (music swells in and out); each at least
    // FadeSeconds, so no start or stop steps. A fade under way goes on at the new rate.
    void SetFades(AudioVoiceId voice, double inSeconds, double outSeconds);
    // From the start, fading in; a voice still sounding fades out first.
    void Play(AudioVoiceId voice);
    // Fades out, then stops.
    void Stop(AudioVoiceId voice);
    // False from the moment the voice is told to stop; true while a restart fades out.
    bool IsPlaying(AudioVoiceId voice) const;
    // Takes a voice over from a source that lets it go: it fades out, then its clip's buffer is released and the
    // voice destroyed. The buffer must still be set on it.
    void RetireVoice(AudioVoiceId voice, std::shared_ptr<const AudioClip> clip);
    // Voices made and not yet destroyed, retiring ones included.
    std::size_t VoiceCount() const { return _voices.size(); }

    // One buffer per clip, shared by every source that holds the clip; 0 when the back end refuses it.
    AudioBufferId AcquireBuffer(const std::shared_ptr<const AudioClip>& clip);
    // The buffer must be cleared from the voice first.
    void ReleaseBuffer(const AudioClip& clip);
    std::size_t BufferCount() const { return _buffers.size(); }

private:
    struct BufferEntry {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address from being reused
        AudioBufferId buffer = 0;
        int users = 0;
    };

    enum class Pending : std::uint8_t { None, Stop, Restart, Retire };
    struct Voice {
        float volume = 1.0f; // what the source asked for
        float level = 0.0f;  // the fade, 0..1
        float target = 0.0f; // where the fade is going
        double quiet = 0.0;  // seconds silent while an action waits
        double fadeIn = FadeSeconds;
        double fadeOut = FadeSeconds;
        Pending pending = Pending::None;
        std::shared_ptr<const AudioClip> retiredClip;
    };

    void ApplyGain(AudioVoiceId id, const Voice& voice);
    bool Audible(AudioVoiceId id, const Voice& voice) const;
    // Runs the action a voice waited for; false when the voice is gone.
    bool Finish(AudioVoiceId id, Voice& voice);
    // The clip's samples with their ends faded to silence.
    static AudioClip EdgeFaded(const AudioClip& clip);

    std::unique_ptr<AudioBackend> _backend;
    std::uint32_t _id;
    std::unordered_map<AudioVoiceId, Voice> _voices;
    std::unordered_map<const AudioClip*, BufferEntry> _buffers;
    FrameLoop* _loop = nullptr;
    int _hook = 0;
    bool _suspended = false;
    // The fade of every voice at once while suspending and resuming; the back end is suspended once it is silent.
    float _suspendLevel = 1.0f;
    double _suspendQuiet = 0.0;
    bool _backendSuspended = false;
};

} // namespace engine
