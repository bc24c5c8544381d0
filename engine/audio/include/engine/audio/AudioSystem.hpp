// The process-wide sound output that audio sources use; the app picks its back end and makes it current.
#pragma once

#include <engine/audio/AudioBackend.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class AudioClip;
class FrameLoop;

class AudioSystem final {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // Destroys every voice and buffer it made; sources that still refer to them go silent.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Nullptr when the app has made none current: sources then play nothing.
    static AudioSystem* Current();
    // The running one, or a std::logic_error naming what is missing.
    static AudioSystem& Require();
    static void SetCurrent(AudioSystem* system);

    AudioBackend& Backend() { return *_backend; }
    // Unique over the run, so a source can tell whether its voice belongs to the current system.
    std::uint32_t Id() const { return _id; }

    // Once a frame with real seconds (lets the null back end finish one-shot sounds).
    void Advance(double seconds) { _backend->Advance(seconds); }
    // Advances by the loop's unscaled frame time at the start of every frame until detached or destroyed.
    void AttachTo(FrameLoop& loop);
    void Detach();

    // While the game is hidden: the output falls silent and resumes where it was.
    void SetSuspended(bool suspended);
    bool Suspended() const { return _suspended; }

    AudioVoiceId CreateVoice();
    void DestroyVoice(AudioVoiceId voice);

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

    std::unique_ptr<AudioBackend> _backend;
    std::uint32_t _id;
    std::unordered_set<AudioVoiceId> _voices;
    std::unordered_map<const AudioClip*, BufferEntry> _buffers;
    FrameLoop* _loop = nullptr;
    int _hook = 0;
    bool _suspended = false;
};

} // namespace engine
