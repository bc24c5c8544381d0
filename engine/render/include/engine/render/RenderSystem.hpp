// Draws every frame: cameras in depth order, each with the renderers and particles of the layers it sees.
#pragma once

#include <engine/render/RenderBackend.hpp>

#include <memory>
#include <vector>

namespace engine {

class FrameLoop;

class RenderSystem final {
public:
    // The newest system becomes RenderSystem::Current() until it is destroyed.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();
    // The running one, or a std::logic_error naming what is missing.
    static RenderSystem& Require();

    RenderBackend& Backend() { return *_backend; }
    // Renders in the loop's Render phase until detached or destroyed.
    void AttachTo(FrameLoop& loop);
    void Detach();

    void RenderFrame();

private:
    void DrawCamera(const Camera& camera);

    std::unique_ptr<RenderBackend> _backend;
    RenderSystem* _previous;
    // Reused every frame so a steady frame allocates nothing.
    std::vector<const Camera*> _cameras;
    std::vector<DrawItem> _items;
    std::vector<const ParticleEffect*> _particles;
    FrameLoop* _loop = nullptr;
    int _hook = 0;
};

} // namespace engine
