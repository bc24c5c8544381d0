/*
 * Gathers what the drawable cameras see into shared lists and hands it to the back end, one pass
 * per camera. The loop's Render hook calls RenderFrame, which orders the cameras, has
 * CollectCamera fill the lists, turns index ranges into spans and lets NeedsFrame decide whether
 * to draw. The spans point into member vectors, so a pass holds only until the next RenderFrame
 * clears them.
 */
#include <engine/render/RenderSystem.hpp>

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/Screen.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace engine {

namespace {

// Destroyed or unloaded things stay in the live lists until the end of the frame; they are not drawn.
bool Drawable(const Component& component)
{
    const Node& node = component.GetNode();
    // The null test has to precede IsLoaded, because a node may have no scene.
    return !component.IsDestroyPending() && !node.IsDestroyPending() && node.GetScene() != nullptr &&
           node.GetScene()->IsLoaded();
}

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend))
{
    if (!_backend) {
        throw std::invalid_argument("RenderSystem needs a back end");
    }
}

RenderSystem::~RenderSystem()
{
    // The hook captures this, so it must be gone before the object is.
    Detach();
    EngineContext::Withdraw(this);
}

RenderSystem* RenderSystem::Current()
{
    return EngineContext::Current().Service<RenderSystem>();
}

RenderSystem& RenderSystem::Require()
{
    return RequireService(Current(), "RenderSystem", "render system");
}

void RenderSystem::AttachTo(FrameLoop& loop)
{
    // Without this, attaching twice would leave two hooks and draw twice a frame.
    Detach();
    _loop = &loop;
    _hook = loop.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

void RenderSystem::Detach()
{
    // A loop destroyed before us took its hooks with it.
    if (_loop != nullptr && FrameLoop::Current() == _loop) {
        _loop->RemoveHook(_hook);
    }
    _loop = nullptr;
    _hook = 0;
}

void RenderSystem::RequestFrame()
{
    _frameRequested = true;
    if (_loop != nullptr) {
        _loop->KeepAwake();
    }
}

void RenderSystem::SetHeld(bool held)
{
    // Only the change from held to free asks for a frame; otherwise an unchanged signature could
    // leave the screen undrawn after release.
    if (_held && !held) {
        RequestFrame();
    }
    _held = held;
}

void RenderSystem::RenderFrame()
{
    _cameras.clear();
    for (const Camera* camera : Camera::AllCameras()) {
        if (!Drawable(*camera)) {
            continue;
        }
        // Insertion keeps equal depths in enable order without the buffer a stable sort may allocate.
        auto at = _cameras.end();
        // Strictly greater, so equal depths stay in order: with 0 and 5 listed, a new 0 passes the
        // 5, stops at the old 0 and gives 0, 0, 5.
        while (at != _cameras.begin() && (*(at - 1))->depth > camera->depth) {
            --at;
        }
        _cameras.insert(at, camera);
    }
    _items.clear();
    _particles.clear();
    _passes.clear();
    _ranges.clear();
    for (const Camera* camera : _cameras) {
        CollectCamera(*camera);
    }
    // The lists are complete: only now are spans into them stable.
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        const PassRange& range = _ranges[i];
        // If the first camera collected 3 items and the second 2, their ranges start at 0 and 3
        // with counts 3 and 2.
        _passes[i].items = std::span<const DrawItem>(_items).subspan(range.firstItem, range.itemCount);
        _passes[i].particles =
            std::span<const ParticleEffect* const>(_particles).subspan(range.firstParticle, range.particleCount);
    }
    _drewLastFrame = NeedsFrame();
    if (!_drewLastFrame) {
        return;
    }
    // What changed this frame may go on changing: the next one is due too.
    if (_loop != nullptr) {
        _loop->KeepAwake();
    }
    // Cleared before the back end runs, so a request raised while drawing survives for the next
    // frame.
    _frameRequested = false;
    ++_framesDrawn;
    _backend->BeginFrame(Screen::Width(), Screen::Height());
    for (const CameraPass& pass : _passes) {
        _backend->DrawCamera(pass);
    }
    _backend->EndFrame();
}

bool RenderSystem::NeedsFrame()
{
    // Returns before anything is consumed: a pending request and the last drawn signature stay as
    // they were while held.
    if (_held) {
        return false;
    }
    if (!_drawOnlyChanges) {
        if (_overlay) {
            _signature.Reset();
            _overlay(_signature);
        }
        return true;
    }
    _signature.Reset();
    _signature.Add(Screen::Width());
    _signature.Add(Screen::Height());
    for (const CameraPass& pass : _passes) {
        _signature.AddPass(pass);
    }
    if (_overlay) {
        _overlay(_signature);
    }
    // Asked every frame, so new content is not left pending for a later one.
    const bool newContent = _backend->TakeNewContent();
    const std::uint64_t value = _signature.Value();
    if (!newContent && !_frameRequested && value == _drawnSignature) {
        return false;
    }
    // Stored only when a frame will be drawn, so later frames compare with what was last drawn,
    // not with a skipped one.
    _drawnSignature = value;
    return true;
}

// Appends one camera's draws to the shared lists and records index ranges, not spans, since a
// later camera's push_back may move the storage.
void RenderSystem::CollectCamera(const Camera& camera)
{
    CameraPass pass;
    pass.camera = &camera;
    pass.target = camera.TargetTexture();
    pass.width = camera.PixelWidth();
    pass.height = camera.PixelHeight();
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.clearColor;

    PassRange range;
    range.firstItem = _items.size();
    // Opaque draws first, then transparent ones; two passes keep the enable order without a partition buffer.
    for (const bool transparent : {false, true}) {
        const std::size_t first = _items.size();
        for (const MeshRenderer* renderer : MeshRenderer::AllRenderers()) {
            // A renderer without a material counts as opaque.
            const bool isTransparent = renderer->material && renderer->material->shader == ShaderKind::Transparent;
            if (isTransparent != transparent || !renderer->mesh || !Drawable(*renderer) ||
                !camera.DrawsLayer(renderer->GetNode().Layer())) {
                continue;
            }
            DrawItem item;
            item.renderer = renderer;
            item.mesh = renderer->mesh.get();
            item.material = renderer->material.get();
            item.model = renderer->GetNode().LocalToWorld();
            item.color = renderer->Color();
            const glm::vec3 centre = renderer->mesh->LocalBounds().Transformed(item.model).center;
            // The sign flip makes depth grow with distance: a centre at view z -5 gets viewDepth
            // 5.
            item.viewDepth = -(pass.view * glm::vec4(centre, 1.0f)).z;
            item.transparent = isTransparent;
            _items.push_back(item);
        }
        if (transparent) {
            // Far to near, so nearer surfaces blend over farther ones: depths 2, 9, 5 become 9, 5,
            // 2. Starting at first leaves opaque items and earlier cameras' items alone.
            std::sort(_items.begin() + static_cast<std::ptrdiff_t>(first), _items.end(),
                      [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
        }
    }
    range.itemCount = _items.size() - range.firstItem;

    range.firstParticle = _particles.size();
    for (const ParticleEffect* effect : ParticleEffect::AllEffects()) {
        if (effect->IsPlaying() && Drawable(*effect) && camera.DrawsLayer(effect->GetNode().Layer())) {
            _particles.push_back(effect);
        }
    }
    range.particleCount = _particles.size() - range.firstParticle;
    _passes.push_back(pass);
    _ranges.push_back(range);
}

} // namespace engine
