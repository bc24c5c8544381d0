// What a player reads and touches, as drawn: the em of every text from its glyph quads in the interface's draw list,
// whether those quads stay in the text's rectangle and on the screen, and the area over which every live target
// takes taps through its centre in the live hit test.
#pragma once

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace gs::test {

inline constexpr float SmallestReadableEm = 12.0f;
inline constexpr float SmallestTarget = 44.0f;

inline std::string NodePath(const engine::Node& node)
{
    return node.Parent() != nullptr ? NodePath(*node.Parent()) + "/" + node.Name() : node.Name();
}

// The em of a text as drawn (its smallest glyph's), and the box its quads cover, in screen pixels.
struct DrawnText {
    float em = 1e9f;
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
};

inline DrawnText MeasureDrawn(const engine::InterfaceBatch& batch, const engine::InterfaceTextSpan& span)
{
    const engine::GlyphAtlas& atlas = batch.Atlas();
    DrawnText drawn;
    const auto& vertices = batch.Vertices();
    for (std::uint32_t quad = span.first; quad + 6 <= span.first + span.count; quad += 6) {
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        glm::vec2 uvLow(1e9f);
        glm::vec2 uvHigh(-1e9f);
        for (std::uint32_t v = quad; v < quad + 6; ++v) {
            low = glm::min(low, vertices[v].position);
            high = glm::max(high, vertices[v].position);
            uvLow = glm::min(uvLow, vertices[v].uv);
            uvHigh = glm::max(uvHigh, vertices[v].uv);
        }
        drawn.low = glm::min(drawn.low, low);
        drawn.high = glm::max(drawn.high, high);
        // A glyph's quad over its bitmap's height scales the em the bitmaps were baked at (from the font's units).
        // Sprites span their whole picture (a texture coordinate range of 1) and say nothing of the em.
        const float texels = (uvHigh.y - uvLow.y) * static_cast<float>(atlas.Height());
        if (uvHigh.x - uvLow.x < 0.5f && texels > 4.0f) {
            drawn.em = std::min(drawn.em, (high.y - low.y) / texels * atlas.EmTexels());
        }
    }
    return drawn;
}

inline bool BeyondTheScreen(const engine::Rect& r)
{
    return r.XMax() <= 0.0f || r.YMax() <= 0.0f || r.x >= static_cast<float>(engine::Screen::Width()) ||
           r.y >= static_cast<float>(engine::Screen::Height());
}

// Every text `batch` drew that is too small, spills out of its rectangle or over the screen's edge. Texts parked
// wholly beyond the screen are not shown and left out.
inline void FindUnreadableTexts(const engine::InterfaceBatch& batch, std::vector<std::string>& found)
{
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (const engine::InterfaceTextSpan& span : batch.TextSpans()) {
        auto* rect = span.text->GetNode().GetComponent<engine::RectTransform>();
        const engine::Rect box = rect->WorldRect();
        if (BeyondTheScreen(box)) {
            continue;
        }
        const DrawnText drawn = MeasureDrawn(batch, span);
        const std::string name = NodePath(span.text->GetNode()) + " \"" + span.text->GetText() + "\"";
        if (drawn.em < SmallestReadableEm - 0.01f) {
            found.push_back(name + ": em of " + std::to_string(drawn.em) + " px");
        }
        // Glyph bitmaps carry a pixel of padding and some ink overhangs its advance a little.
        const float slack = std::max(1.5f, 0.12f * std::min(drawn.em, 100.0f));
        if (drawn.low.x < box.x - slack || drawn.high.x > box.XMax() + slack || drawn.low.y < box.y - slack ||
            drawn.high.y > box.YMax() + slack) {
            std::ostringstream line;
            line << name << ": drawn over [" << drawn.low.x << "," << drawn.low.y << " - " << drawn.high.x << ","
                 << drawn.high.y << "], beyond its rect [" << box.x << "," << box.y << " - " << box.XMax() << ","
                 << box.YMax() << "]";
            found.push_back(line.str());
        }
        if (drawn.low.x < -0.5f || drawn.low.y < -0.5f || drawn.high.x > width + 0.5f || drawn.high.y > height + 0.5f) {
            found.push_back(name + ": drawn beyond the screen's edge");
        }
    }
}

// The button or toggle a tap on `graphic` reaches: the nearest one at or above it.
inline const engine::Node* TargetOf(const engine::Graphic* graphic)
{
    for (const engine::Node* node = graphic != nullptr ? &graphic->GetNode() : nullptr; node != nullptr;
         node = node->Parent()) {
        if (node->GetComponent<engine::Button>() != nullptr || node->GetComponent<engine::Toggle>() != nullptr) {
            return node;
        }
    }
    return nullptr;
}

// Every live target on the live root canvases whose hit area through its centre is narrower or lower than a
// fingertip. A target covered at its centre (under a panel) or parked off the screen takes no taps now.
inline void FindSmallTargets(std::vector<std::string>& found)
{
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) {
        found.push_back("no event system to hit test with");
        return;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        if (!node.ActiveSelf()) {
            return;
        }
        const auto* button = node.GetComponent<engine::Button>();
        const auto* toggle = node.GetComponent<engine::Toggle>();
        const bool live = (button != nullptr && button->Enabled() && button->interactable) ||
                          (toggle != nullptr && toggle->Enabled() && toggle->interactable);
        auto* rect = node.GetComponent<engine::RectTransform>();
        if (live && rect != nullptr) {
            const engine::Rect box = rect->WorldRect();
            const glm::vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
            if (!BeyondTheScreen(box) && TargetOf(events->Raycast(centre)) == &node) {
                auto reach = [&](glm::vec2 step, float limit) {
                    float length = 0.0f;
                    for (glm::vec2 p = centre + step; length < limit; p += step, length += 1.0f) {
                        if (p.x < 0.0f || p.y < 0.0f || p.x >= width || p.y >= height ||
                            TargetOf(events->Raycast(p)) != &node) {
                            break;
                        }
                    }
                    return length;
                };
                const float across = 1.0f + reach({-1.0f, 0.0f}, width) + reach({1.0f, 0.0f}, width);
                const float up = 1.0f + reach({0.0f, -1.0f}, height) + reach({0.0f, 1.0f}, height);
                if (across < SmallestTarget - 0.5f || up < SmallestTarget - 0.5f) {
                    found.push_back(NodePath(node) + ": takes taps over " + std::to_string(static_cast<int>(across)) +
                                    "x" + std::to_string(static_cast<int>(up)) + " px");
                }
            }
        }
        for (engine::Node* child : node.Children()) {
            visit(*child);
        }
    };
    for (engine::Canvas* canvas : engine::Canvas::LiveCanvases()) {
        if (canvas->IsRootCanvas() && canvas->GetNode().ActiveInHierarchy()) {
            visit(canvas->GetNode());
        }
    }
}

} // namespace gs::test
