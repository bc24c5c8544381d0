// What a renderer back end implements: one frame is a list of camera passes in draw order.
#pragma once

#include <engine/render/Camera.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class ParticleEffect;
class RenderTexture;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    // Nullptr draws unlit white.
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    // Distance in front of the camera of the item's bounds centre.
    float viewDepth = 0.0f;
    bool transparent = false;
};

// Items hold opaque draws first (in renderer enable order), then transparent ones back to front.
// Through the pass's view and projection a triangle facing the camera is counter-clockwise on screen,
// so a GL back end keeps the default front faces. Spans are valid only during DrawCamera.
struct CameraPass {
    const Camera* camera = nullptr;
    // Nullptr draws to the screen.
    RenderTexture* target = nullptr;
    int width = 0;
    int height = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    CameraClear clear = CameraClear::Color;
    glm::vec4 clearColor{0.0f};
    std::span<const DrawItem> items;
    std::span<const ParticleEffect* const> particles;
};

class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void DrawCamera(const CameraPass& pass) = 0;
    virtual void EndFrame() = 0;

    // A mesh or target the back end gave an id to is going away.
    virtual void ReleaseMesh(std::uint32_t /*backendId*/) {}
    virtual void ReleaseRenderTexture(std::uint32_t /*backendId*/) {}
    // A burst started; its particles then come with the passes of the cameras that see its layer.
    virtual void ParticlesPlayed(const ParticleEffect& /*effect*/) {}
    // True once after content arrived that changes what the same passes draw (a picture loaded late).
    virtual bool TakeNewContent() { return false; }
};

} // namespace engine
