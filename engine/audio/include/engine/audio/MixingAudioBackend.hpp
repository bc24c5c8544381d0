// Output that mixes the real samples of every sounding voice into a recording, as a sound card would play them:
// tests and the headless driver hear what a player would. Gain changes glide over a few samples as a real
// mixer's do; starting, stopping and pausing a voice take effect at the next sample, with no fade of their own.
#pragma once

#include <engine/audio/AudioBackend.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class MixingAudioBackend final : public AudioBackend {
public:
    // Output frames a gain change glides over.
    static constexpr int GainRampFrames = 64;

    explicit MixingAudioBackend(int sampleRate = 48000);

    std::string_view Name() const override { return "mixing"; }

    AudioBufferId CreateBuffer(const AudioClip& clip) override;
    void DestroyBuffer(AudioBufferId buffer) override;
    AudioVoiceId CreateVoice() override;
    void DestroyVoice(AudioVoiceId voice) override;
    void SetBuffer(AudioVoiceId voice, AudioBufferId buffer) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetLoop(AudioVoiceId voice, bool loop) override;
    void Play(AudioVoiceId voice) override;
    void Stop(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    // Mixes that many seconds onto the recording (silence while suspended).
    void Advance(double seconds) override;
    void SetSuspended(bool suspended) override { _suspended = suspended; }

    int SampleRate() const { return _sampleRate; }
    // Stereo, interleaved, full scale ±1, from the first Advance on; a mono clip sounds on both sides.
    const std::vector<float>& Recording() const { return _recording; }
    void ClearRecording() { _recording.clear(); }
    // Output frames mixed so far.
    std::size_t FrameCount() const { return _recording.size() / 2; }
    // The largest difference between neighbouring samples of one side among output frames [from, to); 0 when
    // fewer than two frames are there.
    float LargestStep(std::size_t from = 0, std::size_t to = SIZE_MAX) const;
    // The largest sample of either side among output frames [from, to).
    float Loudest(std::size_t from = 0, std::size_t to = SIZE_MAX) const;

private:
    struct Buffer {
        std::vector<float> samples; // interleaved, full scale ±1
        int channels = 1;
        int sampleRate = 1;
        std::size_t frames = 0;
    };
    struct Voice {
        AudioBufferId buffer = 0;
        float gain = 1.0f;    // where the gain is going
        float current = 1.0f; // what this sample hears
        float rampStep = 0.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0; // source frames into the buffer
    };

    Voice& FindVoice(AudioVoiceId voice);
    void MixFrame(float& left, float& right);

    int _sampleRate;
    std::unordered_map<AudioBufferId, Buffer> _buffers;
    std::unordered_map<AudioVoiceId, Voice> _voices;
    std::vector<float> _recording;
    double _pendingFrames = 0.0;
    AudioBufferId _nextBuffer = 1;
    AudioVoiceId _nextVoice = 1;
    bool _suspended = false;
};

} // namespace engine
