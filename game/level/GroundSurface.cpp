/*
 * Builds a surface mesh cut into square tiles and hands it to the node's MeshRenderer once, in
 * Awake. Build works in the mesh's unit space, -0.5 to 0.5 on each axis, so the tile's side is
 * first divided by the node's scale. Each tile is cut to the unit square and, for a disc, to a
 * many-sided outline, then fanned into triangles through SurfaceBuilder, which appends to the mesh
 * it was given. A disc also gets a side wall from AddRim. When Build returns null, the renderer
 * keeps its mesh.
 */
#include "game/level/GroundSurface.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>
#include <engine/render/Mesh.hpp>
#include <engine/render/MeshRenderer.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game::Level {

namespace {

constexpr float Half = 0.5f;
// The top's outline and the rim step through the same angles, so their edges meet. 48 is also a
// multiple of RimSidesPerPicture, so the last picture ends whole where the first begins.
constexpr int DiscSides = 48;
// The rim shows one picture across this many of its sides.
constexpr int RimSidesPerPicture = 4;
// More tiles than this along one side means the tile was set far too small for the node.
constexpr int MaxTilesPerSide = 256;

using Polygon = std::vector<glm::vec2>;

class SurfaceBuilder {
public:
    explicit SurfaceBuilder(engine::Mesh& mesh) : _mesh(mesh) {}

    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
    {
        _mesh.positions.push_back(position);
        _mesh.normals.push_back(normal);
        _mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(_mesh.positions.size() - 1);
    }

    // Cameras expect cross(b - a, c - a) to point away from the normal's side.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& normal)
    {
        const std::vector<glm::vec3>& p = _mesh.positions;
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Clipping can yield the same point twice when a corner lies on the cutting line; the
        // resulting triangle has no area and no facing to compare with the normal.
        if (glm::length(face) < 1e-12f) {
            return;
        }
        if (glm::dot(face, normal) > 0.0f) {
            std::swap(b, c);
        }
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

private:
    engine::Mesh& _mesh;
};

// The part of a convex polygon on the inner side of the line through `point` (sutherland-hodgman, one edge).
Polygon ClipToHalfPlane(const Polygon& polygon, glm::vec2 point, glm::vec2 inward)
{
    Polygon kept;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 from = polygon[i];
        const glm::vec2 to = polygon[(i + 1) % count];
        const float a = glm::dot(from - point, inward);
        const float b = glm::dot(to - point, inward);
        if (a >= 0.0f) {
            kept.push_back(from);
        }
        if ((a >= 0.0f) != (b >= 0.0f)) {
            // The signs differ here, so a - b is never zero. With a = 0.3 and b = -0.1 the cut
            // lies 0.3 / 0.4 = 0.75 of the way along; the length of `inward` cancels out, so it
            // need not be normalised.
            kept.push_back(from + (to - from) * (a / (a - b)));
        }
    }
    return kept;
}

// The corners run in order of growing angle. Build takes the left side of each edge as inward, so
// the reverse order would clip the whole disc away.
Polygon DiscOutline()
{
    Polygon outline;
    for (int k = 0; k < DiscSides; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(DiscSides);
        outline.emplace_back(Half * std::cos(angle), Half * std::sin(angle));
    }
    return outline;
}

// Tile i spans [(i - 0.5) * size, (i + 0.5) * size]: a tile is centred on the middle of the surface.
int FirstTile(float size)
{
    // For size 0.4, 0.5 / 0.4 + 0.5 = 1.75 rounds up to 2, so tiles -2 to 2 are tried; the
    // outermost may lie wholly outside, and Build skips those.
    return -static_cast<int>(std::ceil(Half / size + 0.5f));
}

void AddRim(SurfaceBuilder& builder, float thickness, float tile)
{
    // A rim 0.3 high with tiles of 1.2 shows the lowest quarter of the picture; one higher than a
    // tile stretches a single picture, since coordinates stay within 1.
    const float top = std::min(thickness / tile, 1.0f);
    for (int k = 0; k < DiscSides; ++k) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(DiscSides);
        const float a1 = glm::two_pi<float>() * static_cast<float>(k + 1) / static_cast<float>(DiscSides);
        const float u0 = static_cast<float>(k % RimSidesPerPicture) / RimSidesPerPicture;
        const float u1 = u0 + 1.0f / RimSidesPerPicture;
        const glm::vec3 n0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 n1(std::cos(a1), 0.0f, std::sin(a1));
        // Each side has its own four corners because u jumps from 1 back to 0 between pictures;
        // the normals still match at shared edges, so the rim shades as round.
        const std::uint32_t b0 = builder.Vertex(n0 * Half + glm::vec3(0.0f, -Half, 0.0f), n0, {u0, 0.0f});
        const std::uint32_t b1 = builder.Vertex(n1 * Half + glm::vec3(0.0f, -Half, 0.0f), n1, {u1, 0.0f});
        const std::uint32_t t1 = builder.Vertex(n1 * Half + glm::vec3(0.0f, Half, 0.0f), n1, {u1, top});
        const std::uint32_t t0 = builder.Vertex(n0 * Half + glm::vec3(0.0f, Half, 0.0f), n0, {u0, top});
        const glm::vec3 outward = glm::normalize(n0 + n1);
        builder.Triangle(b0, b1, t1, outward);
        builder.Triangle(b0, t1, t0, outward);
    }
}

} // namespace

std::shared_ptr<engine::Mesh> GroundSurface::Build(const glm::vec3& scale, float tile, bool disc)
{
    const float width = std::abs(scale.x);
    const float depth = std::abs(scale.z);
    // Written as negated comparisons so that NaN is refused too.
    if (!(tile > 0.0f) || !(width > 0.0f) || !(depth > 0.0f) || width / tile > MaxTilesPerSide ||
        depth / tile > MaxTilesPerSide) {
        return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>("GroundSurface");
    SurfaceBuilder builder(*mesh);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // At width 6 a tile of 1.5 becomes 0.25: tile 0 spans -0.125 to 0.125, and tile -2 is cut in
    // half at the edge.
    const float tu = tile / width;
    const float tv = tile / depth;
    const Polygon outline = disc ? DiscOutline() : Polygon{};
    const int firstU = FirstTile(tu);
    const int firstV = FirstTile(tv);
    for (int i = firstU; i <= -firstU; ++i) {
        for (int j = firstV; j <= -firstV; ++j) {
            const glm::vec2 low((static_cast<float>(i) - Half) * tu, (static_cast<float>(j) - Half) * tv);
            const glm::vec2 high = low + glm::vec2(tu, tv);
            // The tile cut to the slab's square; a plate's tiles are then cut to its round outline.
            const glm::vec2 from = glm::max(low, glm::vec2(-Half));
            const glm::vec2 to = glm::min(high, glm::vec2(Half));
            if (from.x >= to.x || from.y >= to.y) {
                continue;
            }
            Polygon piece{{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
            // A slab has an empty outline, so this loop does not run for it.
            for (std::size_t k = 0; k < outline.size() && piece.size() >= 3; ++k) {
                const glm::vec2 a = outline[k];
                const glm::vec2 b = outline[(k + 1) % outline.size()];
                piece = ClipToHalfPlane(piece, a, glm::vec2(-(b - a).y, (b - a).x));
            }
            if (piece.size() < 3) {
                continue;
            }
            std::vector<std::uint32_t> corners;
            corners.reserve(piece.size());
            for (const glm::vec2& point : piece) {
                // Measured from the uncut tile's corner, so a cut tile shows part of the picture
                // instead of a squeezed whole; the clamp below absorbs rounding.
                const glm::vec2 uv = (point - low) / glm::vec2(tu, tv);
                corners.push_back(builder.Vertex({point.x, Half, point.y}, up, glm::clamp(uv, 0.0f, 1.0f)));
            }
            // A fan from the first corner suffices because cutting a convex piece by straight
            // lines leaves it convex.
            for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
                builder.Triangle(corners[0], corners[k], corners[k + 1], up);
            }
        }
    }
    if (disc) {
        AddRim(builder, std::abs(scale.y), tile);
    }
    mesh->Apply();
    return mesh;
}

void GroundSurface::Awake()
{
    if (tile <= 0.0f) {
        return;
    }
    auto* renderer = GetNode().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        engine::EngineLog::Error("GroundSurface on " + GetNode().Name() + ": no MeshRenderer to lay the tiles on");
        return;
    }
    // The scale is read only here, so a later change of scale stretches the tiles.
    std::shared_ptr<engine::Mesh> mesh = Build(GetNode().LocalScale(), tile, disc);
    if (mesh == nullptr) {
        engine::EngineLog::Error("GroundSurface on " + GetNode().Name() + ": a tile of " + std::to_string(tile) +
                                 " does not fit its node; the surface keeps its mesh");
        return;
    }
    renderer->SetMesh(std::move(mesh));
}

} // namespace Game::Level
