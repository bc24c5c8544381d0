// Draws every frame: cameras in depth order, each with the renderers and particles of the layers it sees.
// With DrawOnlyChanges a frame that would draw what is already on screen is not drawn at all.
#pragma once

#include <engine/render/FrameSignature.hpp>
#include <engine/render/RenderBackend.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FrameLoop;

class RenderSystem {
public:
    // The run installs it (EngineContext::Install) as Current(); destroying it withdraws it.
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

    // Off (the default): every frame is drawn. On: a frame is drawn only when its signature differs from the
    // last one drawn, the back end has new content (a picture arrived), or a frame was requested.
    void SetDrawOnlyChanges(bool on) { _drawOnlyChanges = on; }
    // What the back end draws over the cameras (the interface): made ready for this frame and added to the
    // signature, so a change there draws a frame too. Called once per frame before the decision.
    void SetOverlay(std::function<void(FrameSignature&)> overlay) { _overlay = std::move(overlay); }
    // The next frame is drawn whatever it shows (a window uncovered, a screenshot to read).
    void RequestFrame();
    // Held (a minimised window): nothing is drawn, and the first frame after is drawn in full.
    void SetHeld(bool held);
    // Whether the last RenderFrame drew; a frame not drawn must not be presented either.
    bool DrewLastFrame() const { return _drewLastFrame; }
    std::uint64_t FramesDrawn() const { return _framesDrawn; }

private:
    struct PassRange {
        std::size_t firstItem = 0;
        std::size_t itemCount = 0;
        std::size_t firstParticle = 0;
        std::size_t particleCount = 0;
    };

    void CollectCamera(const Camera& camera);
    bool NeedsFrame();

    std::unique_ptr<RenderBackend> _backend;
    // Reused every frame so a steady frame allocates nothing.
    std::vector<const Camera*> _cameras;
    std::vector<DrawItem> _items;
    std::vector<const ParticleEffect*> _particles;
    std::vector<CameraPass> _passes;
    std::vector<PassRange> _ranges;
    std::function<void(FrameSignature&)> _overlay;
    FrameSignature _signature;
    std::uint64_t _drawnSignature = 0;
    std::uint64_t _framesDrawn = 0;
    bool _drawOnlyChanges = false;
    bool _frameRequested = true;
    bool _held = false;
    bool _drewLastFrame = false;
    FrameLoop* _loop = nullptr;
    int _hook = 0;
};

} // namespace engine
