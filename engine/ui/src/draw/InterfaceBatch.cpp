/*
 * Flattens the live canvases into one vertex list and a list of draws, each covering a run of
 * vertices with the same texture source. Build starts afresh, sorts the root canvases and walks
 * their trees, parents before children, so later quads lie on top. Images, render textures and
 * text all end in Quad, after a Use call has chosen the source. Sprites are requested by name on
 * first use and kept across frames; art that is still loading holds back what stands on it. Labels
 * are appended after Build, and AddTo feeds the result to a frame signature.
 */
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>
#include <engine/render/FrameSignature.hpp>
#include <engine/render/RenderTexture.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RawImage.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The four helpers name only the outer positions. DrawText takes an anchor that is neither left
// nor right, or neither upper nor lower, as centred on that axis.
bool IsLeft(TextAnchor anchor)
{
    return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::LowerLeft;
}

bool IsRight(TextAnchor anchor)
{
    return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight || anchor == TextAnchor::LowerRight;
}

bool IsUpper(TextAnchor anchor)
{
    return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::UpperCenter || anchor == TextAnchor::UpperRight;
}

bool IsLower(TextAnchor anchor)
{
    return anchor == TextAnchor::LowerLeft || anchor == TextAnchor::LowerCenter || anchor == TextAnchor::LowerRight;
}

} // namespace

void InterfaceBatch::AddTo(FrameSignature& signature) const
{
    signature.Add(_vertices.size());
    // The vertices go in as raw bytes, so InterfaceVertex must stay free of padding; otherwise
    // equal frames could give different signatures.
    signature.AddBytes(_vertices.data(), _vertices.size() * sizeof(InterfaceVertex));
    signature.Add(_draws.size());
    for (const InterfaceDraw& draw : _draws) {
        signature.Add(draw.source);
        signature.Add(draw.picture.get());
        if (draw.picture) {
            // A new picture may take the place of a freed one.
            signature.Add(draw.picture->Width());
            signature.Add(draw.picture->Height());
        }
        signature.Add(draw.target);
        signature.Add(draw.first);
        signature.Add(draw.count);
    }
}

// Loaded sprites are left in place, so a rebuild does not request them again. Clearing a vector
// also keeps its capacity, which spares allocations from frame to frame.
void InterfaceBatch::Clear()
{
    _vertices.clear();
    _draws.clear();
    _quadGraphics.clear();
    _textSpans.clear();
}

void InterfaceBatch::Build()
{
    Clear();
    _canvases.clear();
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        // Nested canvases are drawn during the walk of their root; listing them here too would
        // draw them twice.
        if (canvas->Enabled() && canvas->GetNode().ActiveInHierarchy() && canvas->IsRootCanvas()) {
            _canvases.push_back(canvas);
        }
    }
    // Stable insertion sort: std::stable_sort takes a heap buffer every frame, and there are only a few canvases.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        Canvas* canvas = _canvases[i];
        std::size_t at = i;
        // The strict comparison keeps canvases of equal order as they came: orders 2, 1, 1 become
        // 1, 1, 2 with the two ones unswapped.
        for (; at > 0 && canvas->sortingOrder < _canvases[at - 1]->sortingOrder; --at) {
            _canvases[at] = _canvases[at - 1];
        }
        _canvases[at] = canvas;
    }
    for (Canvas* canvas : _canvases) {
        DrawNode(canvas->GetNode(), false);
    }
}

// `held` is passed by value: once set, it covers the node's later graphics and its whole subtree,
// but not its siblings.
void InterfaceBatch::DrawNode(Node& node, bool held)
{
    if (!node.ActiveSelf()) {
        return;
    }
    RectTransform* rect = node.GetComponent<RectTransform>();
    if (rect != nullptr) {
        for (Component* component : node.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component);
            // Tested before any sprite lookup, so a fully transparent image neither starts a load
            // nor holds back its children.
            if (graphic == nullptr || !graphic->Enabled() || graphic->color.a <= 0.0f) {
                continue;
            }
            if (held) {
                // Nothing of a held subtree is drawn, but its own pictures start loading with the art above them.
                if (auto* image = dynamic_cast<Image*>(graphic); image != nullptr && !image->GetPicture()) {
                    FindSprite(image->sprite);
                }
                continue;
            }
            // Quad records this pointer beside the vertices, so each quad can be traced to the
            // graphic it came from.
            _drawing = graphic;
            const Rect world = rect->WorldRect();
            glm::vec2 low{world.x, world.y};
            glm::vec2 size{world.width, world.height};
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                std::shared_ptr<const Picture> picture = image->GetPicture();
                // A picture set directly on the image wins over the sprite name. The name is known
                // not to be empty here, so FindSprite returns a slot and not null.
                if (!picture && !image->sprite.empty()) {
                    const Sprite* sprite = FindSprite(image->sprite);
                    if (sprite->state == SpriteState::Loading) {
                        // What stands on art waits for it: a label or a count never shows bare for a frame.
                        held = true;
                        continue;
                    }
                    // A missing sprite skips this image alone; unlike a loading one it does not
                    // hold the children, which would then never show.
                    if (sprite->state != SpriteState::Ready) {
                        continue;
                    }
                    picture = sprite->picture;
                }
                if (picture && picture->Width() > 0 && picture->Height() > 0) {
                    if (image->preserveAspect) {
                        const float aspect =
                            static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
                        // A rectangle of 200x100 with a square picture compares 2 > 1, so the
                        // height limits: the picture becomes 100x100 and its low corner moves
                        // right by 50.
                        const glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                                          : glm::vec2(size.x, size.x / aspect);
                        low += (size - fitted) * 0.5f;
                        size = fitted;
                    }
                    UsePicture(picture);
                    // The lower edge takes v = 1 because a picture's first row is its top. Render
                    // targets below are used with v running the other way.
                    Quad(low, low + size, {0.0f, 1.0f}, {1.0f, 0.0f}, graphic->color);
                } else {
                    // An image with neither picture nor sprite name becomes a plain rectangle:
                    // both corners sample the white patch, so only the colour shows.
                    UseAtlas();
                    Quad(low, low + size, _atlas.WhiteUv(), _atlas.WhiteUv(), graphic->color);
                }
            } else if (auto* raw = dynamic_cast<RawImage*>(graphic)) {
                if (raw->Texture()) {
                    UseTarget(raw->Texture().get());
                    Quad(low, low + size, {0.0f, 0.0f}, {1.0f, 1.0f}, graphic->color);
                }
            } else if (auto* text = dynamic_cast<Text*>(graphic)) {
                const float localWidth = rect->Size().x;
                // Screen pixels per local unit, which turns the font size into pixels. A rectangle
                // without width falls back to 1 to avoid dividing by zero.
                const float scale = localWidth > 0.0f ? size.x / localWidth : 1.0f;
                // The outline's copies go first, under the glyphs; the text's span is its glyphs alone.
                DrawOutline(*text, low, size, scale);
                const auto first = static_cast<std::uint32_t>(_vertices.size());
                DrawText(*text, low, size, scale, nullptr);
                const auto count = static_cast<std::uint32_t>(_vertices.size()) - first;
                if (count > 0) {
                    _textSpans.push_back(InterfaceTextSpan{text, first, count});
                }
            }
        }
    }
    // Quads added outside the walk, such as labels, are then recorded without a graphic.
    _drawing = nullptr;
    for (Node* child : node.Children()) {
        DrawNode(*child, held);
    }
}

void InterfaceBatch::DrawOutline(Text& text, const glm::vec2& low, const glm::vec2& size, float scale)
{
    if (text.outlineColor.a <= 0.0f || text.outlineWidth <= 0.0f) {
        return;
    }
    // The glyphs again in the outline's colour, pushed out in eight directions: a rim that keeps the text apart
    // from whatever is drawn behind it. At least two pixels wide, so a small label keeps a rim that reads.
    const float radius = std::max(2.0f, text.outlineWidth * static_cast<float>(text.fontSize) * scale);
    glm::vec4 colour = text.outlineColor;
    // The rim fades together with the text instead of staying behind as a dark shape.
    colour.a *= text.color.a;
    // The square root of one half, which gives the slanted offsets the same length as the straight
    // ones.
    constexpr float Diagonal = 0.70710678f;
    constexpr std::array<glm::vec2, 8> Directions{glm::vec2{1.0f, 0.0f}, {-1.0f, 0.0f},         {0.0f, 1.0f},
                                                  {0.0f, -1.0f},         {Diagonal, Diagonal},  {-Diagonal, Diagonal},
                                                  {Diagonal, -Diagonal}, {-Diagonal, -Diagonal}};
    for (const glm::vec2& direction : Directions) {
        DrawText(text, low + direction * radius, size, scale, &colour);
    }
}

// Size of the text with explicit line breaks only; unlike DrawText it does not wrap. With advances
// of 10, "ab" and "c" on two lines measure 20 wide and two line heights tall. Even an empty text
// counts as one line.
glm::vec2 InterfaceBatch::Measure(const Text& text, float pixelSize)
{
    const float k = pixelSize / _atlas.BakeHeight();
    float width = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (const TextRun& run : text.Runs()) {
        if (run.kind == TextRun::Kind::Sprite) {
            line += pixelSize;
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = GlyphAtlas::NextCharacter(run.text, i);
            if (c == U'\n') {
                width = std::max(width, line);
                line = 0.0f;
                ++lines;
            } else if (c != U'\r') {
                line += _atlas.Require(c).advance * k;
            }
        }
    }
    return {std::max(width, line), static_cast<float>(lines) * _atlas.LineHeight() * k};
}

// Lays the text out twice: the first pass collects line widths, which centred and right-aligned
// lines need before their first glyph can be placed, and the second emits the quads. Both passes
// must break lines by the same rules, or the widths belong to the wrong lines. With `outline` set,
// the glyphs take that colour and inline sprites are left out.
void InterfaceBatch::DrawText(Text& text, const glm::vec2& low, const glm::vec2& size, float scale,
                              const glm::vec4* outline)
{
    if (!_atlas.IsLoaded()) {
        return;
    }
    const float pixelSize = static_cast<float>(text.fontSize) * scale;
    const float k = pixelSize / _atlas.BakeHeight();
    const float lineHeight = _atlas.LineHeight() * k;
    const float wrap = size.x;

    // First pass: line widths, wrapping at the rectangle's width (any character may start a line).
    _lineWidths.clear();
    float line = 0.0f;
    for (const TextRun& run : text.Runs()) {
        if (run.kind == TextRun::Kind::Sprite) {
            if (line > 0.0f && line + pixelSize > wrap) {
                _lineWidths.push_back(line);
                line = 0.0f;
            }
            line += pixelSize;
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = GlyphAtlas::NextCharacter(run.text, i);
            if (c == U'\n') {
                _lineWidths.push_back(line);
                line = 0.0f;
                continue;
            }
            if (c == U'\r') {
                continue;
            }
            const float advance = _atlas.Require(c).advance * k;
            // With a width of 25 and advances of 10, the third character would reach 30 and starts
            // a new line. The test for line > 0 lets a character wider than the rectangle stand on
            // a line of its own instead of leaving an empty one before it.
            if (line > 0.0f && line + advance > wrap) {
                _lineWidths.push_back(line);
                line = 0.0f;
            }
            line += advance;
        }
    }
    // The last line has no break after it. This also means there is at least one width, so
    // lineStart(0) below is valid even for an empty text.
    _lineWidths.push_back(line);

    const float total = static_cast<float>(_lineWidths.size()) * lineHeight;
    const TextAnchor anchor = text.alignment;
    // y grows upwards, so `top` is the upper edge of the block. For a rectangle from 0 to 100 and
    // 40 of text it is 100 for upper, 40 for lower and 70 for the middle.
    float top = low.y + size.y;
    if (IsLower(anchor)) {
        top = low.y + total;
    } else if (!IsUpper(anchor)) {
        top = low.y + (size.y + total) * 0.5f;
    }
    std::size_t lineIndex = 0;
    auto lineStart = [&](std::size_t index) {
        const float width = _lineWidths[index];
        if (IsLeft(anchor)) {
            return low.x;
        }
        if (IsRight(anchor)) {
            return low.x + size.x - width;
        }
        return low.x + (size.x - width) * 0.5f;
    };
    // The pen rests on the baseline, one ascent below the top of the line.
    glm::vec2 pen{lineStart(0), top - _atlas.Ascent() * k};
    float used = 0.0f;
    auto newLine = [&]() {
        ++lineIndex;
        used = 0.0f;
        // Guards the read of the next width; the pen stays where it is if no such line was
        // measured.
        if (lineIndex < _lineWidths.size()) {
            pen = {lineStart(lineIndex), pen.y - lineHeight};
        }
    };
    for (const TextRun& run : text.Runs()) {
        if (run.kind == TextRun::Kind::Sprite) {
            // Mirrors the test in the first pass, with `used` in the role of `line`; change both
            // together.
            if (used > 0.0f && used + pixelSize > wrap) {
                newLine();
            }
            // Looked up in the outline passes too, but drawn only in the final one. The pen moves
            // on whatever the state, so the text does not shift when the sprite arrives.
            if (Sprite* sprite = FindSprite(run.spriteName);
                outline == nullptr && sprite != nullptr && sprite->state == SpriteState::Ready) {
                // Descent is negative, so the square stands on the bottom of the line rather than
                // on the baseline.
                const glm::vec2 spriteLow{pen.x, pen.y + _atlas.Descent() * k};
                UsePicture(sprite->picture);
                // White keeps the sprite's own colours; only the text's alpha is taken over.
                Quad(spriteLow, spriteLow + glm::vec2(pixelSize), {0.0f, 1.0f}, {1.0f, 0.0f},
                     glm::vec4(1.0f, 1.0f, 1.0f, text.color.a));
            }
            pen.x += pixelSize;
            used += pixelSize;
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = GlyphAtlas::NextCharacter(run.text, i);
            if (c == U'\n') {
                newLine();
                continue;
            }
            if (c == U'\r') {
                continue;
            }
            const Glyph& glyph = _atlas.Require(c);
            const float advance = glyph.advance * k;
            if (used > 0.0f && used + advance > wrap) {
                newLine();
            }
            // Characters without a shape, such as a space, move the pen but add no quad.
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                const glm::vec2 topLeft{pen.x + glyph.bearing.x * k, pen.y + glyph.bearing.y * k};
                const glm::vec2 quadLow{topLeft.x, topLeft.y - glyph.size.y * k};
                const glm::vec2 quadHigh{topLeft.x + glyph.size.x * k, topLeft.y};
                UseAtlas();
                // The atlas stores its rows from the top, so the low corner takes the larger v.
                Quad(quadLow, quadHigh, {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y},
                     outline != nullptr ? *outline : text.color);
            }
            pen.x += advance;
            used += advance;
        }
    }
}

// Writes text straight at a screen position, with no wrapping or alignment; `topLeft` is the upper
// edge of the first line. Call it after Build, which clears whatever was added before.
void InterfaceBatch::AddLabel(std::string_view label, glm::vec2 topLeft, float pixelSize, const glm::vec4& color)
{
    if (!_atlas.IsLoaded()) {
        return;
    }
    const float k = pixelSize / _atlas.BakeHeight();
    glm::vec2 pen{topLeft.x, topLeft.y - _atlas.Ascent() * k};
    // Choosing the source once is enough, since the loop emits nothing but atlas glyphs.
    UseAtlas();
    for (std::size_t i = 0; i < label.size();) {
        const char32_t c = GlyphAtlas::NextCharacter(label, i);
        if (c == U'\n') {
            pen = {topLeft.x, pen.y - _atlas.LineHeight() * k};
            continue;
        }
        const Glyph& glyph = _atlas.Require(c);
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
            const glm::vec2 high{pen.x + (glyph.bearing.x + glyph.size.x) * k, pen.y + glyph.bearing.y * k};
            const glm::vec2 quadLow{pen.x + glyph.bearing.x * k, high.y - glyph.size.y * k};
            Quad(quadLow, high, {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y}, color);
        }
        pen.x += glyph.advance * k;
    }
}

// Needs a Use call first, because the quad is counted to the last draw. It writes two triangles,
// a-b-c and a-c-d, so the quad at index i owns vertices 6i to 6i + 5, and _quadGraphics gets one
// entry to match.
void InterfaceBatch::Quad(const glm::vec2& low, const glm::vec2& high, const glm::vec2& uvLow, const glm::vec2& uvHigh,
                          const glm::vec4& color)
{
    const InterfaceVertex a{low, uvLow, color};
    const InterfaceVertex b{{high.x, low.y}, {uvHigh.x, uvLow.y}, color};
    const InterfaceVertex c{high, uvHigh, color};
    const InterfaceVertex d{{low.x, high.y}, {uvLow.x, uvHigh.y}, color};
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
    _quadGraphics.push_back(_drawing);
    _draws.back().count += 6;
}

// Only the last draw is a candidate for joining. Adding to an earlier one with the same source
// would move the quad beneath everything drawn in between.
void InterfaceBatch::UseAtlas()
{
    if (_draws.empty() || _draws.back().source != InterfaceDraw::Source::Atlas) {
        _draws.push_back(InterfaceDraw{InterfaceDraw::Source::Atlas, nullptr, nullptr,
                                       static_cast<std::uint32_t>(_vertices.size()), 0});
    }
}

void InterfaceBatch::UsePicture(const std::shared_ptr<const Picture>& picture)
{
    // Compares the picture as well as the kind: two images with the same picture in a row share a
    // draw, while any other source between them splits it.
    if (_draws.empty() || _draws.back().source != InterfaceDraw::Source::Picture || _draws.back().picture != picture) {
        _draws.push_back(InterfaceDraw{InterfaceDraw::Source::Picture, picture, nullptr,
                                       static_cast<std::uint32_t>(_vertices.size()), 0});
    }
}

void InterfaceBatch::UseTarget(const RenderTexture* target)
{
    if (_draws.empty() || _draws.back().source != InterfaceDraw::Source::Target || _draws.back().target != target) {
        _draws.push_back(InterfaceDraw{InterfaceDraw::Source::Target, nullptr, target,
                                       static_cast<std::uint32_t>(_vertices.size()), 0});
    }
}

// Returns null only for an empty name. Slots are shared pointers in the map, so a returned address
// stays valid when other sprites are added.
InterfaceBatch::Sprite* InterfaceBatch::FindSprite(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second.get();
    }
    auto sprite = std::make_shared<Sprite>();
    // Stored before the load is requested, so later lookups of the name find this slot and do not
    // ask again. A failed sprite stays in the map too: it is neither retried nor warned about on
    // each frame.
    _sprites.emplace(name, sprite);
    AssetLoader* loader = AssetLoader::Current();
    if (loader == nullptr) {
        sprite->state = SpriteState::Missing;
        EngineLog::Warning("Sprite \"" + name + "\" cannot load without an asset loader; its place stays blank");
        return sprite.get();
    }
    // The loader may finish after this batch is gone: the callback holds the slot, not the batch.
    loader->LoadAsset<Picture>(name, [sprite, name](const AssetOperation<Picture>& done) {
        if (!done.Succeeded || !done.Result) {
            sprite->state = SpriteState::Missing;
            EngineLog::Warning("Sprite \"" + name + "\" is not a picture the catalog has; its place stays blank");
            return;
        }
        // The picture is set before the state, so a slot marked Ready has a picture to draw.
        sprite->picture = done.Result;
        sprite->state = SpriteState::Ready;
    });
    return sprite.get();
}

} // namespace engine
