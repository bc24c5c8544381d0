// Draws camera passes with OpenGL ES 3.0: the same code runs on desktop GL ES and on WebGL2 in the browser.
#pragma once

#include <engine/gles3/Gles3Program.hpp>
#include <engine/render/RenderBackend.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Picture;

struct Gles3Light {
    // Towards the light, in world space; our cameras look along +z, so -z faces them.
    glm::vec3 direction{-0.35f, 0.75f, -0.55f};
    glm::vec3 color{0.75f};
    glm::vec3 ambient{0.32f};
};

// Needs the GL context current from construction to destruction; destroy the back end before the context.
// Meshes upload on first draw and again when their revision changes; textures load once per address.
class Gles3RenderBackend final : public RenderBackend {
public:
    // Draws the interface over the cameras, into the screen, before the frame ends.
    using InterfacePass = std::function<void(int screenWidth, int screenHeight)>;

    Gles3RenderBackend();
    ~Gles3RenderBackend() override;

    // False when a shader failed to build (the log names it); draws of that kind are then skipped.
    bool IsReady() const;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass) override;
    void EndFrame() override;
    void ReleaseMesh(std::uint32_t backendId) override;
    void ReleaseRenderTexture(std::uint32_t backendId) override;
    bool TakeNewContent() override;

    const Gles3Light& Light() const { return _light; }
    void SetLight(const Gles3Light& light) { _light = light; }
    void SetInterfacePass(InterfacePass pass) { _interfacePass = std::move(pass); }

    // Passes without a target draw here instead of the window (headless runs and screenshots); nullptr for the window.
    void SetScreenTarget(std::shared_ptr<RenderTexture> target) { _screenTarget = std::move(target); }
    const std::shared_ptr<RenderTexture>& ScreenTarget() const { return _screenTarget; }

    // Makes `picture` the texture of `address` without a load, replacing any earlier one.
    void SetTexture(const std::string& address, const Picture& picture);

    // RGBA rows top first. The target's pixels, or with nullptr the screen's as the last frame left them
    // (call before the window swaps). False, with nothing read, for a target never drawn into.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, const RenderTexture* target = nullptr);
    // Writes the screen as a PNG; a failure is an error line naming the path.
    bool SaveScreenshotPng(const std::string& path);

    // The GL texture holding a target's colour, for the interface to show; 0 before its first pass.
    std::uint32_t ColorTextureOf(const RenderTexture& target) const;

private:
    struct MeshSlot {
        std::uint32_t id = 0;
        const Mesh* owner = nullptr;
        std::uint32_t revision = 0;
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        int indexCount = 0;
        bool hasNormals = false;
        bool hasUvs = false;
    };
    struct TargetSlot {
        std::uint32_t id = 0;
        const RenderTexture* owner = nullptr;
        std::uint32_t framebuffer = 0;
        std::uint32_t color = 0;
        std::uint32_t depth = 0;
        int width = 0;
        int height = 0;
    };
    enum class TextureState : std::uint8_t { Loading, Ready, Failed };
    struct TextureSlot {
        TextureState state = TextureState::Loading;
        std::uint32_t name = 0;
    };
    struct ProgramSlot {
        Gles3Program program;
        int model = -1;
        int viewProjection = -1;
        int normalMatrix = -1;
        int color = -1;
        int textured = -1;
        int texture = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int ambient = -1;
    };
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };

    static ProgramSlot MakeProgram(const char* name, const char* vertex, const char* fragment);
    MeshSlot* FindMesh(std::uint32_t id);
    TargetSlot* FindTarget(std::uint32_t id);
    const TargetSlot* FindTarget(const RenderTexture& target) const;
    const MeshSlot* MeshFor(const Mesh& mesh);
    const TargetSlot* TargetFor(RenderTexture& target);
    std::uint32_t TextureFor(const Material& material);
    void DrawItems(const CameraPass& pass, bool transparent);
    void DrawParticles(const CameraPass& pass);
    void FreeMesh(MeshSlot& slot);
    void FreeTarget(TargetSlot& slot);
    std::uint32_t UploadTexture(const Picture& picture);

    ProgramSlot _lit;
    ProgramSlot _unlit;
    ProgramSlot _transparent;
    Gles3Program _particleProgram;
    int _particleViewProjection = -1;
    std::uint32_t _particleArray = 0;
    std::uint32_t _particleBuffer = 0;
    std::size_t _particleCapacity = 0;
    std::vector<ParticleVertex> _particleVertices;

    // An id is a slot index with a process-wide generation; freed slots are reused under a new id, so an id
    // left on a mesh by another back end or an earlier upload never names (or frees) another mesh's slot.
    std::vector<MeshSlot> _meshes;
    std::vector<std::size_t> _freeMeshes;
    std::vector<TargetSlot> _targets;
    std::vector<std::size_t> _freeTargets;
    std::unordered_map<std::string, TextureSlot> _textures;
    // A texture arrived or was replaced since TakeNewContent last asked.
    bool _newContent = false;
    // Load callbacks check it, so a load finishing after the back end is gone does nothing.
    std::shared_ptr<Gles3RenderBackend*> _alive;

    std::shared_ptr<RenderTexture> _screenTarget;
    InterfacePass _interfacePass;
    Gles3Light _light;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

} // namespace engine
