// A back end that draws nothing and records, per frame, what each camera would have drawn.
#pragma once

#include <engine/render/RenderBackend.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct CameraRecord {
        const Camera* camera = nullptr;
        bool toTexture = false;
        int width = 0;
        int height = 0;
        std::vector<const MeshRenderer*> renderers;
        int particleEffects = 0;
    };

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass) override;
    void EndFrame() override;
    void ParticlesPlayed(const ParticleEffect& effect) override;
    bool TakeNewContent() override;
    // As a picture arriving late: the next frame has new content to show.
    void MarkNewContent() { _newContent = true; }

    // The passes of the last frame, in draw order.
    std::span<const CameraRecord> LastFrame() const { return {_records.data(), _used}; }
    std::int64_t FramesDrawn() const { return _frames; }
    // Node names of every burst played, in order.
    const std::vector<std::string>& ParticlePlays() const { return _plays; }

private:
    // Records are reused frame to frame so a steady frame allocates nothing.
    std::vector<CameraRecord> _records;
    std::size_t _used = 0;
    std::int64_t _frames = 0;
    std::vector<std::string> _plays;
    bool _newContent = false;
};

} // namespace engine
