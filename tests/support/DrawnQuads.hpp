// The interface's draw list as the screen gets it: the rectangles of its picture quads and of its glyph quads.
#pragma once

#include <engine/core/Rect.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace gs::test {

struct DrawnQuads {
    std::vector<engine::Rect> pictures;
    std::vector<engine::Rect> glyphs;

    static glm::vec2 Middle(const engine::Rect& rect)
    {
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    static bool Holds(const engine::Rect& rect, glm::vec2 point)
    {
        return point.x >= rect.x && point.x <= rect.XMax() && point.y >= rect.y && point.y <= rect.YMax();
    }
    // Whether any glyph is drawn inside `box` (a text's rectangle).
    bool InkedIn(const engine::Rect& box) const
    {
        return std::any_of(glyphs.begin(), glyphs.end(), [&](const engine::Rect& g) { return Holds(box, Middle(g)); });
    }
    // Whether a picture is drawn under `point`.
    bool PictureAt(glm::vec2 point) const
    {
        return std::any_of(pictures.begin(), pictures.end(), [&](const engine::Rect& p) { return Holds(p, point); });
    }

    // Builds the batch from the live canvases and sorts its quads.
    static DrawnQuads Of(engine::InterfaceBatch& batch, const engine::GlyphAtlas& atlas)
    {
        batch.Build();
        DrawnQuads out;
        const auto& vertices = batch.Vertices();
        for (const engine::InterfaceDraw& draw : batch.Draws()) {
            for (std::uint32_t q = draw.first; q + 6 <= draw.first + draw.count; q += 6) {
                glm::vec2 low(std::numeric_limits<float>::max());
                glm::vec2 high(std::numeric_limits<float>::lowest());
                for (std::uint32_t v = q; v < q + 6; ++v) {
                    low = glm::min(low, vertices[v].position);
                    high = glm::max(high, vertices[v].position);
                }
                const engine::Rect rect{low.x, low.y, high.x - low.x, high.y - low.y};
                if (draw.source == engine::InterfaceDraw::Source::Picture) {
                    out.pictures.push_back(rect);
                } else if (draw.source == engine::InterfaceDraw::Source::Atlas && vertices[q].uv != atlas.WhiteUv()) {
                    out.glyphs.push_back(rect);
                }
            }
        }
        return out;
    }
};

} // namespace gs::test
