// Draws an interface batch over the frame with OpenGL ES 3: the glyph atlas, pictures and render targets.
#pragma once

#include <engine/gles3/Gles3Program.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class GlyphAtlas;
class Gles3RenderBackend;
class InterfaceBatch;
class Picture;

// Needs the GL context current from construction to destruction. Pictures upload once and are freed
// when the picture itself is gone.
class Gles3InterfaceRenderer final {
public:
    Gles3InterfaceRenderer(Gles3RenderBackend& backend, const GlyphAtlas& atlas);
    ~Gles3InterfaceRenderer();
    Gles3InterfaceRenderer(const Gles3InterfaceRenderer&) = delete;
    Gles3InterfaceRenderer& operator=(const Gles3InterfaceRenderer&) = delete;

    bool IsReady() const { return _program.IsValid(); }
    // Into whatever framebuffer and viewport are bound; the back end's interface pass binds the screen.
    void Draw(const InterfaceBatch& batch, int screenWidth, int screenHeight);
    // GL draw calls made by the last Draw.
    int LastDrawCalls() const { return _drawCalls; }

private:
    struct PictureTexture {
        std::weak_ptr<const Picture> picture;
        std::uint32_t name = 0;
    };

    std::uint32_t TextureOf(const std::shared_ptr<const Picture>& picture);
    void DropExpired();

    Gles3RenderBackend& _backend;
    Gles3Program _program;
    int _screen = -1;
    int _texture = -1;
    int _coverage = -1;
    std::uint32_t _atlasTexture = 0;
    std::uint32_t _vertexArray = 0;
    std::uint32_t _vertexBuffer = 0;
    std::size_t _capacity = 0;
    std::unordered_map<const Picture*, PictureTexture> _pictures;
    int _drawCalls = 0;
    int _frames = 0;
};

} // namespace engine
