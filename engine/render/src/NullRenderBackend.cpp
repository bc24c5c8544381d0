/*
 * Stands in for a real renderer by recording what each camera pass contains. BeginFrame rewinds
 * the record counter, DrawCamera fills the next record and EndFrame counts the frame.
 */
#include <engine/render/NullRenderBackend.hpp>

#include <engine/core/Node.hpp>
#include <engine/render/ParticleEffect.hpp>

namespace engine {

void NullRenderBackend::BeginFrame(int /*screenWidth*/, int /*screenHeight*/)
{
    _used = 0;
}

void NullRenderBackend::DrawCamera(const CameraPass& pass)
{
    // Grows just when a frame has more passes than before. Records at or beyond `_used` are left
    // over from earlier frames.
    if (_used == _records.size()) {
        _records.emplace_back();
    }
    CameraRecord& record = _records[_used++];
    record.camera = pass.camera;
    record.toTexture = pass.target != nullptr;
    record.width = pass.width;
    record.height = pass.height;
    record.renderers.clear();
    for (const DrawItem& item : pass.items) {
        record.renderers.push_back(item.renderer);
    }
    record.particleEffects = static_cast<int>(pass.particles.size());
}

void NullRenderBackend::EndFrame()
{
    ++_frames;
}

bool NullRenderBackend::TakeNewContent()
{
    const bool fresh = _newContent;
    // Reading resets the flag, so one change is reported once.
    _newContent = false;
    return fresh;
}

void NullRenderBackend::ParticlesPlayed(const ParticleEffect& effect)
{
    _plays.push_back(effect.GetNode().Name());
}

} // namespace engine
