/*
 * Draws a batch of textured, coloured triangles over the current framebuffer. The constructor
 * uploads the glyph atlas and records the vertex layout; Draw then copies the batch's vertices
 * into one growing buffer and issues a GL call per non-empty draw, in batch order, so later draws
 * cover earlier ones. Each draw samples the atlas, a picture's texture from the cache kept by
 * TextureOf, or a render target's colour texture owned by the back end.
 */
#include <engine/gles3/Gles3InterfaceRenderer.hpp>

#include "Gles3.hpp"

#include <engine/asset/Picture.hpp>
#include <engine/gles3/Gles3RenderBackend.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <cstddef>

namespace engine {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x 0 gives -1, 400 gives 0 and 800 gives 1. By
// the same sum y 0 lands on the lower edge.
const char* const InterfaceVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const InterfaceFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main()
{
    vec4 texel = texture(uTexture, vUv);
    fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

// With an array buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset
// into that buffer.
const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Textures of pictures nobody holds any more are freed this often (in frames).
constexpr int ExpiryInterval = 64;

} // namespace

Gles3InterfaceRenderer::Gles3InterfaceRenderer(Gles3RenderBackend& backend, const GlyphAtlas& atlas)
    : _backend(backend), _program("interface", InterfaceVertexShader, InterfaceFragmentShader)
{
    _screen = _program.Uniform("uScreen");
    _texture = _program.Uniform("uTexture");
    _coverage = _program.Uniform("uCoverage");

    glGenTextures(1, &_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // Rows are tightly packed bytes. Under GL's default alignment of 4, a row 5 wide would be read
    // as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.IsLoaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
    } else {
        // Without an atlas a single full-coverage texel stands in, so glyph quads show as solid
        // blocks of their vertex colour.
        const std::uint8_t white = 255;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    }
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // The vertex array remembers the attribute layout and its buffer, but not the GL_ARRAY_BUFFER
    // binding, so Draw binds the buffer again to upload.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(InterfaceVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(InterfaceVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(InterfaceVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Gles3InterfaceRenderer::~Gles3InterfaceRenderer()
{
    for (auto& [key, texture] : _pictures) {
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &_atlasTexture);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

// The cache is keyed by address, which a later picture may reuse, so a hit counts only while the
// stored weak pointer is alive. On a miss the texture stays bound to the active unit.
std::uint32_t Gles3InterfaceRenderer::TextureOf(const std::shared_ptr<const Picture>& picture)
{
    const auto found = _pictures.find(picture.get());
    if (found != _pictures.end() && !found->second.picture.expired()) {
        return found->second.name;
    }
    // A new picture at the address of a freed one replaces its texture.
    GLuint name = found != _pictures.end() ? found->second.name : 0;
    if (name == 0) {
        glGenTextures(1, &name);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // RGBA needs four bytes a pixel, so 2 by 2 needs 16. With fewer, the upload would read past
    // the data, so one white texel is used instead.
    const bool complete = picture->Rgba().size() >=
                          static_cast<std::size_t>(picture->Width()) * static_cast<std::size_t>(picture->Height()) * 4;
    if (complete) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width(), picture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture->Rgba().data());
    } else {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _pictures[picture.get()] = PictureTexture{picture, name};
    return name;
}

void Gles3InterfaceRenderer::DropExpired()
{
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

void Gles3InterfaceRenderer::Draw(const InterfaceBatch& batch, int screenWidth, int screenHeight)
{
    _drawCalls = 0;
    // Runs before the early return, so expired textures are freed even while batches are empty.
    if (++_frames % ExpiryInterval == 0) {
        DropExpired();
    }
    if (!_program.IsValid() || batch.Vertices().empty()) {
        return;
    }
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t bytes = batch.Vertices().size() * sizeof(InterfaceVertex);
    // Allocates twice the need to make regrowth rare: 1000 bytes reserve 2000, so a later batch of
    // 1800 fits without a new allocation.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.Vertices().data());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque frame stays opaque: source 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.Id());
    glUniform2f(_screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    for (const InterfaceDraw& draw : batch.Draws()) {
        if (draw.count == 0) {
            continue;
        }
        // The atlas is the default, also for a picture draw whose picture is null. A target
        // without a colour texture yet is skipped and not counted.
        GLuint texture = _atlasTexture;
        bool coverage = true;
        if (draw.source == InterfaceDraw::Source::Picture && draw.picture) {
            texture = TextureOf(draw.picture);
            coverage = false;
        } else if (draw.source == InterfaceDraw::Source::Target) {
            texture = draw.target != nullptr ? _backend.ColorTextureOf(*draw.target) : 0;
            coverage = false;
            if (texture == 0) {
                continue;
            }
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(_coverage, coverage ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
        ++_drawCalls;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Depth writes must come back on, because the mask also blocks clearing the depth buffer.
    // Depth test and face culling stay off, so a later pass that needs them has to enable them.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace engine
