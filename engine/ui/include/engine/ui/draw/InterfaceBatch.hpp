// Turns the live canvases into textured quads, in drawing order, merged into one batch per texture change.
#pragma once

#include <engine/ui/draw/GlyphAtlas.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class FrameSignature;
class Graphic;
class Node;
class Picture;
class RenderTexture;
class Text;

struct InterfaceVertex {
    // Screen pixels, origin bottom-left.
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct InterfaceDraw {
    enum class Source : std::uint8_t { Atlas, Picture, Target };

    Source source = Source::Atlas;
    std::shared_ptr<const Picture> picture;
    const RenderTexture* target = nullptr;
    // Six vertices a quad, from `first`.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// The quads one text drew this frame (glyphs and sprites), for checks of what a player reads.
struct InterfaceTextSpan {
    const Text* text = nullptr;
    // Six vertices a quad, from `first`.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// Sprites of text tags are pictures loaded by their name; until one arrives (or when it is missing) its
// place stays blank. A node whose own picture is still loading holds back itself and
// everything under it. Vertex and batch storage is kept between frames, so a warm frame allocates nothing.
class InterfaceBatch final {
public:
    explicit InterfaceBatch(GlyphAtlas& atlas) : _atlas(atlas) {}

    // Every active root canvas, lowest sorting order first; each tree in child order, parents under children.
    void Build();
    // Adds a label outside any canvas (the debug overlay), top-left corner at `topLeft`.
    void AddLabel(std::string_view text, glm::vec2 topLeft, float pixelSize, const glm::vec4& color);
    void Clear();

    const std::vector<InterfaceVertex>& Vertices() const { return _vertices; }
    const std::vector<InterfaceDraw>& Draws() const { return _draws; }
    const std::vector<InterfaceTextSpan>& TextSpans() const { return _textSpans; }
    const GlyphAtlas& Atlas() const { return _atlas; }
    // The graphic each quad of Vertices() was drawn for, in drawing order (six vertices a quad); nullptr for a label.
    const std::vector<const Graphic*>& QuadGraphics() const { return _quadGraphics; }
    // What the built batch draws, for deciding whether a frame shows anything new.
    void AddTo(FrameSignature& signature) const;

    // Width and height of a text laid out at `pixelSize` without wrapping, sprites included.
    glm::vec2 Measure(const Text& text, float pixelSize);

private:
    enum class SpriteState : std::uint8_t { Loading, Ready, Missing };
    struct Sprite {
        SpriteState state = SpriteState::Loading;
        std::shared_ptr<const Picture> picture;
    };

    // `held`: a picture above is still loading, so this subtree draws nothing yet (its pictures start loading).
    void DrawNode(Node& node, bool held);
    // `outline`: the glyphs alone, in that colour (a pass of the outline); nullptr draws the text itself.
    void DrawText(Text& text, const glm::vec2& low, const glm::vec2& size, float scale, const glm::vec4* outline);
    void DrawOutline(Text& text, const glm::vec2& low, const glm::vec2& size, float scale);
    void Quad(const glm::vec2& low, const glm::vec2& high, const glm::vec2& uvLow, const glm::vec2& uvHigh,
              const glm::vec4& color);
    void UseAtlas();
    void UsePicture(const std::shared_ptr<const Picture>& picture);
    void UseTarget(const RenderTexture* target);
    Sprite* FindSprite(const std::string& name);

    GlyphAtlas& _atlas;
    std::vector<InterfaceVertex> _vertices;
    std::vector<InterfaceDraw> _draws;
    std::vector<InterfaceTextSpan> _textSpans;
    std::vector<const Graphic*> _quadGraphics;
    const Graphic* _drawing = nullptr;
    std::vector<Canvas*> _canvases;
    std::vector<float> _lineWidths;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> _sprites;
};

} // namespace engine
