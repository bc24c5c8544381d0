/*
 * Generates triangle meshes for basic solids, pillar parts and beads. Most shapes describe a
 * profile as strips of points, which a shared builder sweeps around the y axis; boxes and beads
 * place their quads directly. The builder fixes the winding from the vertex normals, so the shape
 * code need not care about corner direction. ByName serves default-sized meshes from a cache kept
 * with the engine context, while Shaped builds a new mesh and then turns, scales and optionally
 * grounds it.
 */
#include <engine/render/ProceduralMesh.hpp>

#include <engine/base/EngineContext.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// One point of a lathe profile: radius, height and the outward normal in the (radius, height) plane.
struct ProfilePoint {
    float radius;
    float height;
    // The x part points away from the axis and the y part points up; Lathe rotates the x part
    // around with the column.
    glm::vec2 normal;
};

using Strip = std::vector<ProfilePoint>;

// Collects vertices and indices for one mesh. Finish gives the mesh away, so a builder serves for
// one shape and must not be used afterwards.
class Builder {
public:
    explicit Builder(std::string name) : _mesh(std::make_shared<Mesh>(std::move(name))) {}

    // Appends one vertex and returns its index for use in Triangle or Quad. The normal may have
    // any length except zero, since it is normalized here.
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
    {
        _mesh->positions.push_back(position);
        _mesh->normals.push_back(glm::normalize(normal));
        _mesh->uvs.push_back(uv);
        return static_cast<std::uint32_t>(_mesh->positions.size() - 1);
    }

    // Winds the triangle clockwise seen from its normals' side; drops it when it has no area.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const auto& p = _mesh->positions;
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The cross product's length is twice the triangle's area. Collapsed triangles are
        // expected: they occur at disc centres, cone tips and sphere poles.
        if (glm::length(face) < 1e-9f) {
            return;
        }
        const auto& n = _mesh->normals;
        // A cross product along the normals means counter-clockwise from outside, so two corners
        // are swapped. For (0,0,0), (1,0,0), (0,1,0) with normals on +z the product is +z, and the
        // order becomes a, c, b.
        if (glm::dot(face, n[a] + n[b] + n[c]) > 0.0f) {
            std::swap(b, c);
        }
        _mesh->indices.insert(_mesh->indices.end(), {a, b, c});
    }

    // Takes the corners in order around the edge and splits along a to c. If two neighbouring
    // corners coincide, one triangle vanishes and the other still fills the shape.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Sweeps each strip of the profile once around the y axis.
    void Lathe(std::initializer_list<Strip> strips, int segments, float yOffset = 0.0f)
    {
        // Fewer than three columns could not enclose any volume.
        segments = std::max(segments, 3);
        for (const Strip& strip : strips) {
            // Strips start their own vertices even where they touch, which keeps the edge between,
            // say, a wall and a disc sharp.
            const std::uint32_t first = static_cast<std::uint32_t>(_mesh->positions.size());
            const int rows = static_cast<int>(strip.size());
            for (int row = 0; row < rows; ++row) {
                const ProfilePoint& point = strip[row];
                // The last column repeats the first one's position with u = 1 instead of 0, so the
                // texture does not run backwards across the seam.
                for (int column = 0; column <= segments; ++column) {
                    const float u = static_cast<float>(column) / static_cast<float>(segments);
                    const float angle = u * glm::two_pi<float>();
                    const float c = std::cos(angle);
                    const float s = std::sin(angle);
                    // A single-row strip would divide by zero here; it yields vertices but no
                    // quads.
                    const float v = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.0f;
                    Vertex({point.radius * c, point.height + yOffset, point.radius * s},
                           {point.normal.x * c, point.normal.y, point.normal.x * s}, {u, v});
                }
            }
            const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
            for (int row = 0; row + 1 < rows; ++row) {
                for (int column = 0; column < segments; ++column) {
                    // With 4 segments the stride is 5, so row 1, column 2 starts at first + 7 and
                    // its quad uses offsets 7, 8, 13 and 12.
                    const std::uint32_t a = first + static_cast<std::uint32_t>(row) * stride + column;
                    Quad(a, a + 1, a + 1 + stride, a + stride);
                }
            }
        }
    }

    std::shared_ptr<Mesh> Finish()
    {
        // Must come before the return, because moving `_mesh` out leaves the builder with a null
        // pointer.
        _mesh->Apply();
        return std::move(_mesh);
    }

private:
    std::shared_ptr<Mesh> _mesh;
};

constexpr glm::vec2 Up{0.0f, 1.0f};
constexpr glm::vec2 Down{0.0f, -1.0f};
constexpr glm::vec2 Out{1.0f, 0.0f};
constexpr glm::vec2 In{-1.0f, 0.0f};

// The first row sits on the axis, so its vertices share one position and each quad shrinks to a
// single triangle.
Strip Disc(float radius, float height, glm::vec2 normal)
{
    return {{0.0f, height, normal}, {radius, height, normal}};
}

Strip Annulus(float inner, float outer, float height, glm::vec2 normal)
{
    return {{inner, height, normal}, {outer, height, normal}};
}

// The normal decides which side is visible: Out for an outer surface, In for the lining of a hole.
Strip Wall(float radius, float bottom, float top, glm::vec2 normal)
{
    return {{radius, bottom, normal}, {radius, top, normal}};
}

// Arc of a circle centred at (centreRadius, centreHeight) from angle `from` to `to` (radians from +radius).
Strip Arc(float centreRadius, float centreHeight, float radius, float from, float to, int steps)
{
    Strip strip;
    // Both ends are included, giving steps + 1 points: from -90 to 0 degrees in 2 steps yields
    // -90, -45 and 0.
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 normal{std::cos(angle), std::sin(angle)};
        // At a pole the cosine may round to just below zero, and a negative radius would put the
        // point on the far side of the axis.
        strip.push_back({std::max(centreRadius + radius * normal.x, 0.0f), centreHeight + radius * normal.y, normal});
    }
    return strip;
}

} // namespace

std::shared_ptr<Mesh> ProceduralMesh::Box(const glm::vec3& size)
{
    Builder builder("Box");
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            // The other two axes follow cyclically: for y (1), u runs along z (2) and v along x
            // (0).
            const int uAxis = (axis + 1) % 3;
            const int vAxis = (axis + 2) % 3;
            std::uint32_t corners[4];
            // The four sign pairs walk around the face. The same order serves both signs because
            // Triangle flips the winding where needed.
            const float us[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
            const float vs[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 position(0.0f);
                position[axis] = sign * half[axis];
                position[uAxis] = us[i] * half[uAxis];
                position[vAxis] = vs[i] * half[vAxis];
                // Each face gets its own four vertices, 24 in all, so normals stay flat. The
                // texture coordinates map -1..1 to 0..1.
                corners[i] = builder.Vertex(position, normal, {(us[i] + 1.0f) * 0.5f, (vs[i] + 1.0f) * 0.5f});
            }
            builder.Quad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments)
{
    Builder builder("Cylinder");
    const float half = height * 0.5f;
    // Centred on the origin, with separate strips for bottom, side and top so the rims stay hard.
    builder.Lathe({Disc(radius, -half, Down), Wall(radius, -half, half, Out), Disc(radius, half, Up)}, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float radius, float height, int segments)
{
    Builder builder("Cone");
    const float half = height * 0.5f;
    // The side runs along (-radius, height), and (height, radius) is perpendicular to it. Radius 3
    // and height 4 give the normal (0.8, 0.6).
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    builder.Lathe({Disc(radius, -half, Down), {{radius, -half, slope}, {0.0f, half, slope}}}, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int segments)
{
    Builder builder("Sphere");
    // Pole to pole is half a turn, so half the segments give steps of equal angle: 16 segments
    // make 8 rings of 22.5 degrees.
    const int rings = std::max(segments / 2, 2);
    builder.Lathe({Arc(0.0f, 0.0f, radius, -glm::half_pi<float>(), glm::half_pi<float>(), rings)}, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Capsule(float radius, float height, int segments)
{
    Builder builder("Capsule");
    // The height includes both caps: height 1 and radius 0.25 leave a wall from -0.25 to 0.25.
    // When the height is below twice the radius the wall vanishes and a sphere of that radius
    // remains.
    const float middle = std::max(height * 0.5f - radius, 0.0f);
    const int steps = std::max(segments / 4, 2);
    builder.Lathe({Arc(0.0f, -middle, radius, -glm::half_pi<float>(), 0.0f, steps), Wall(radius, -middle, middle, Out),
                   Arc(0.0f, middle, radius, 0.0f, glm::half_pi<float>(), steps)},
                  segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Torus(float majorRadius, float minorRadius, int segments)
{
    Builder builder("Torus");
    // The tube's circle starts and ends at half a turn, which places its texture seam on the inner
    // side of the ring.
    builder.Lathe({Arc(majorRadius, 0.0f, minorRadius, -glm::pi<float>(), glm::pi<float>(), segments)}, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Tube(float outerRadius, float innerRadius, float height, int segments)
{
    Builder builder("Tube");
    // Stands on y = 0, unlike the cylinder, which is centred. The In normals make the lining
    // visible from within the hole.
    builder.Lathe({Wall(outerRadius, 0.0f, height, Out), Annulus(innerRadius, outerRadius, height, Up),
                   Wall(innerRadius, 0.0f, height, In), Annulus(innerRadius, outerRadius, 0.0f, Down)},
                  segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::PillarSegment()
{
    auto mesh = Tube(SegmentOuterRadius, SegmentInnerRadius, SegmentHeight);
    // Tube has already named the mesh "Tube", so the name is replaced here.
    mesh->SetName("PillarSegment");
    return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::PillarHead()
{
    Builder builder("PillarHead");
    const float rimBottom = SegmentHeight - HeadRimHeight;
    // The strips follow the outline from the outer wall under the overhanging rim, up and across
    // the top, then cover the hole and the base ring. The Down normal on the first annulus makes
    // the overhang visible from below.
    builder.Lathe({Wall(SegmentOuterRadius, 0.0f, rimBottom, Out),
                   Annulus(SegmentOuterRadius, HeadRimRadius, rimBottom, Down),
                   Wall(HeadRimRadius, rimBottom, SegmentHeight, Out),
                   Annulus(SegmentInnerRadius, HeadRimRadius, SegmentHeight, Up),
                   Wall(SegmentInnerRadius, 0.0f, SegmentHeight, In),
                   Annulus(SegmentInnerRadius, SegmentOuterRadius, 0.0f, Down)},
                  DefaultSegments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::PillarCap()
{
    Builder builder("PillarCap");
    // The base lies at y = 0, so the part can be stacked by its height.
    builder.Lathe({Disc(CapRadius, 0.0f, Down), Wall(CapRadius, 0.0f, CapHeight, Out), Disc(CapRadius, CapHeight, Up)},
                  DefaultSegments);
    return builder.Finish();
}

std::shared_ptr<Mesh> ProceduralMesh::Platform()
{
    Builder builder("Platform");
    builder.Lathe({Disc(PlatformRadius, 0.0f, Down), Wall(PlatformRadius, 0.0f, PlatformHeight, Out),
                   Disc(PlatformRadius, PlatformHeight, Up)},
                  DefaultSegments);
    return builder.Finish();
}

namespace {

// The plan's radius factor at angle `theta` (0 at a corner): 1 on a circle, less between the corners of a polygon or
// star, less again between the lobes of a scalloped rim.
float PlanFactor(const ProceduralMesh::Shape& shape, float theta)
{
    float factor = 1.0f;
    if (shape.sides >= 3) {
        const float sector = glm::two_pi<float>() / static_cast<float>(shape.sides);
        float phi = std::fmod(theta, sector);
        // fmod keeps the sign of its first argument, so a negative angle is moved up into
        // 0..sector.
        if (phi < 0.0f) {
            phi += sector;
        }
        const float half = sector * 0.5f;
        if (shape.star > 0.0f && shape.star < 1.0f) {
            // Straight edges from a point (radius 1, angle 0) to the valley (radius `star`, half a sector on).
            const float folded = phi <= half ? phi : sector - phi;
            const glm::vec2 a(1.0f, 0.0f);
            const glm::vec2 b(shape.star * std::cos(half), shape.star * std::sin(half));
            const glm::vec2 edge = b - a;
            const glm::vec2 ray(std::cos(folded), std::sin(folded));
            // Solves for the distance at which the ray meets the edge, as a quotient of two cross
            // products. It gives 1 at the point and `star` at the valley; the threshold avoids
            // dividing by nearly zero for a parallel ray.
            const float across = ray.x * edge.y - ray.y * edge.x;
            factor = std::abs(across) > 1e-6f ? (a.x * edge.y - a.y * edge.x) / across : 1.0f;
        } else {
            // Distance to a straight polygon edge. For a square it is 1 at the corner and cos 45 /
            // cos 0 = 0.707 at the middle of the side.
            factor = std::cos(half) / std::cos(phi - half);
        }
    }
    if (shape.lobes > 0) {
        // The cosine term runs from 0 at angle 0 to 1 between lobes, so a depth of 0.2 makes the
        // factor swing between 1 and 0.8.
        factor *= 1.0f - shape.lobeDepth * (0.5f - 0.5f * std::cos(static_cast<float>(shape.lobes) * theta));
    }
    return factor;
}

} // namespace

// Scales every profile radius by the plan factor to get a grid of outer points, derives face
// normals from it, then emits the skin, the two end rings and the hole's wall. Returns null when
// the shape's values break the limits checked first.
std::shared_ptr<Mesh> ProceduralMesh::Bead(const Shape& shape)
{
    const std::vector<glm::vec2>& profile = shape.profile;
    // Two profile points are the least that form a row of quads. Keeping the lobe depth below 1
    // stops the plan factor from reaching zero.
    if (profile.size() < 2 || shape.bore < 0.0f || shape.star < 0.0f || shape.star >= 1.0f || shape.lobeDepth < 0.0f ||
        shape.lobeDepth >= 1.0f) {
        return nullptr;
    }
    for (std::size_t j = 0; j < profile.size(); ++j) {
        // Radii must exceed the bore and heights must not fall. Equal heights are allowed and form
        // a flat step; the order also makes the first point the lowest and the last the highest,
        // which the end rings rely on.
        if (profile[j].x <= shape.bore || (j > 0 && profile[j].y < profile[j - 1].y)) {
            return nullptr;
        }
    }
    // Corners of the plan must fall on samples, or the polygon's edges come out bent.
    int step = 1;
    if (shape.sides >= 3) {
        // A star needs samples at its points and at the valleys between them, hence two per side.
        step = shape.star > 0.0f ? shape.sides * 2 : shape.sides;
    }
    // Rounds the segments up to a multiple of the step: 32 segments on a five-pointed star, step
    // 10, give (32 + 9) / 10 * 10 = 40.
    const int columns = std::max((std::max(shape.segments, 3) + step - 1) / step * step, step);
    const int rows = static_cast<int>(profile.size());
    // Straight edges between samples cut inside the circle through them. Moving the samples out by
    // this factor lets the middle of each edge just touch the bore radius; with 4 columns the
    // factor is 1.414.
    const float hole = shape.bore / std::cos(glm::pi<float>() / static_cast<float>(columns));
    // Lower limit for the outer radius, since a star or lobes can shrink a valid profile radius to
    // less than the bore.
    const float clearance = shape.bore + 0.005f;

    // Stored column by column: point j of column k is at k * rows + j. There is no repeated seam
    // column, so lookups wrap instead.
    std::vector<glm::vec3> grid(static_cast<std::size_t>(columns * rows));
    std::vector<glm::vec2> around(static_cast<std::size_t>(columns));
    for (int k = 0; k < columns; ++k) {
        const float theta = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(columns);
        around[static_cast<std::size_t>(k)] = {std::cos(theta), std::sin(theta)};
        const float factor = PlanFactor(shape, theta);
        for (int j = 0; j < rows; ++j) {
            const float radius = std::max(profile[static_cast<std::size_t>(j)].x * factor, clearance);
            grid[static_cast<std::size_t>(k * rows + j)] = {
                radius * std::cos(theta), profile[static_cast<std::size_t>(j)].y, radius * std::sin(theta)};
        }
    }
    const auto at = [&](int k, int j) -> const glm::vec3& {
        // Adding columns before the second modulo handles negative k: with 8 columns, -1 becomes 7
        // and 8 becomes 0.
        return grid[static_cast<std::size_t>(((k % columns + columns) % columns) * rows + j)];
    };
    // Outward face normals of the outer surface, one per quad.
    std::vector<glm::vec3> faces(static_cast<std::size_t>(columns * (rows - 1)));
    for (int k = 0; k < columns; ++k) {
        for (int j = 0; j + 1 < rows; ++j) {
            // Adds the cross products at two opposite corners, which averages a bent quad and
            // still gives a direction when one of the two corners is degenerate.
            glm::vec3 n = glm::cross(at(k, j + 1) - at(k, j), at(k + 1, j) - at(k, j)) +
                          glm::cross(at(k + 1, j) - at(k + 1, j + 1), at(k, j + 1) - at(k + 1, j + 1));
            const glm::vec3 middle = (at(k, j) + at(k + 1, j + 1)) * 0.5f;
            // Repeated profile points make a quad without area. Pointing straight away from the
            // axis gives normalize a usable vector.
            if (glm::length(n) < 1e-9f) {
                n = glm::vec3(middle.x, 0.0f, middle.z);
            }
            faces[static_cast<std::size_t>(k * (rows - 1) + j)] = glm::normalize(n);
        }
    }
    const auto face = [&](int k, int j) {
        return faces[static_cast<std::size_t>(((k % columns + columns) % columns) * (rows - 1) + j)];
    };
    // Compared with dot products of unit normals, about 0.819. Neighbouring faces of a 32-sided
    // round, 11.25 degrees apart, blend, while a square's 90-degree corners stay sharp.
    const float crease = std::cos(glm::radians(35.0f));
    // A corner's normal averages the faces around it that meet its own face at a shallow angle.
    const auto smooth = [&](int k, int j, const glm::vec3& own) {
        glm::vec3 sum(0.0f);
        for (const int dk : {-1, 0}) {
            for (const int dj : {-1, 0}) {
                // Points on the first and last row have faces on one side only; rows - 2 is the
                // last valid face row.
                if (j + dj < 0 || j + dj > rows - 2) {
                    continue;
                }
                const glm::vec3 n = face(k + dk, j + dj);
                if (glm::dot(n, own) >= crease) {
                    sum += n;
                }
            }
        }
        // The sum is left unnormalized because Vertex does that.
        return glm::length(sum) > 1e-6f ? sum : own;
    };

    Builder builder("Bead");
    for (int k = 0; k < columns; ++k) {
        const float u0 = static_cast<float>(k) / static_cast<float>(columns);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(columns);
        for (int j = 0; j + 1 < rows; ++j) {
            // Quads do not share vertices, so one grid point can carry different normals on the
            // two sides of a crease.
            const glm::vec3 own = face(k, j);
            const float v0 = static_cast<float>(j) / static_cast<float>(rows - 1);
            const float v1 = static_cast<float>(j + 1) / static_cast<float>(rows - 1);
            // The language leaves the order of these Vertex calls open, so the storage order may
            // vary, but each returned index still reaches its own corner.
            builder.Quad(builder.Vertex(at(k, j), smooth(k, j, own), {u0, v0}),
                         builder.Vertex(at(k + 1, j), smooth(k + 1, j, own), {u1, v0}),
                         builder.Vertex(at(k + 1, j + 1), smooth(k + 1, j + 1, own), {u1, v1}),
                         builder.Vertex(at(k, j + 1), smooth(k, j + 1, own), {u0, v1}));
        }
        // Flat rings from the outline to the hole, under and on top, and the hole's wall.
        const glm::vec2 c0 = around[static_cast<std::size_t>(k)];
        // `around` is indexed directly, without the wrapping lookup, so the last column needs its
        // own modulo.
        const glm::vec2 c1 = around[static_cast<std::size_t>((k + 1) % columns)];
        const float bottom = profile.front().y;
        const float top = profile.back().y;
        const glm::vec3 in0(c0.x * hole, 0.0f, c0.y * hole);
        const glm::vec3 in1(c1.x * hole, 0.0f, c1.y * hole);
        // Pairs the bottom height with the first row and the top height with the last. With a bore
        // of 0 the inner points meet on the axis, the rings become solid discs, and the hole's
        // wall disappears as triangles without area.
        for (const auto& [height, row, normal] :
             {std::tuple{bottom, 0, glm::vec3(0, -1, 0)}, std::tuple{top, rows - 1, glm::vec3(0, 1, 0)}}) {
            const glm::vec3 lift(0.0f, height, 0.0f);
            builder.Quad(
                builder.Vertex(at(k, row), normal, {u0, 0.0f}), builder.Vertex(at(k + 1, row), normal, {u1, 0.0f}),
                builder.Vertex(in1 + lift, normal, {u1, 1.0f}), builder.Vertex(in0 + lift, normal, {u0, 1.0f}));
        }
        // These follow the circle and not the flat facet, so the hole's wall is shaded as round.
        const glm::vec3 inward0(-c0.x, 0.0f, -c0.y);
        const glm::vec3 inward1(-c1.x, 0.0f, -c1.y);
        builder.Quad(builder.Vertex(in0 + glm::vec3(0, bottom, 0), inward0, {u0, 0.0f}),
                     builder.Vertex(in1 + glm::vec3(0, bottom, 0), inward1, {u1, 0.0f}),
                     builder.Vertex(in1 + glm::vec3(0, top, 0), inward1, {u1, 1.0f}),
                     builder.Vertex(in0 + glm::vec3(0, top, 0), inward0, {u0, 1.0f}));
    }
    return builder.Finish();
}

namespace {

struct NamedMesh {
    std::string_view name;
    // A plain function pointer carries no default arguments, so the shapes that take parameters
    // are wrapped in lambdas without captures.
    std::shared_ptr<Mesh> (*build)();
};

// A constant table; the meshes built from it belong to the run (NamedMeshes).
constexpr NamedMesh NamedMeshTable[] = {
    {"Box", [] { return ProceduralMesh::Box(); }},
    {"Cylinder", [] { return ProceduralMesh::Cylinder(); }},
    {"Cone", [] { return ProceduralMesh::Cone(); }},
    {"Sphere", [] { return ProceduralMesh::Sphere(); }},
    {"Capsule", [] { return ProceduralMesh::Capsule(); }},
    {"Torus", [] { return ProceduralMesh::Torus(); }},
    {"PillarSegment", &ProceduralMesh::PillarSegment},
    {"PillarHead", &ProceduralMesh::PillarHead},
    {"PillarCap", &ProceduralMesh::PillarCap},
    {"Platform", &ProceduralMesh::Platform},
};

// Built on first use and shared by every renderer of the run that names them.
struct NamedMeshes {
    // Slots match the table by index and stay null until that mesh is first requested.
    std::shared_ptr<const Mesh> built[std::size(NamedMeshTable)];
};

} // namespace

// Looks for an exact match in the table and returns null for a name that is not there.
std::shared_ptr<const Mesh> ProceduralMesh::ByName(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(NamedMeshTable); ++i) {
        if (NamedMeshTable[i].name == name) {
            // Held by reference, so the assignment below fills the cache slot itself.
            std::shared_ptr<const Mesh>& mesh = EngineContext::Current().Get<NamedMeshes>().built[i];
            if (!mesh) {
                mesh = NamedMeshTable[i].build();
            }
            return mesh;
        }
    }
    return nullptr;
}

// Builds a new mesh on each call, so editing its vertices below cannot disturb the shared ones
// from ByName.
std::shared_ptr<Mesh> ProceduralMesh::Shaped(const Shape& shape)
{
    std::shared_ptr<Mesh> mesh;
    const int segments = std::max(shape.segments, 3);
    if (shape.shape == "Box") {
        mesh = Box();
    } else if (shape.shape == "Cylinder") {
        // Radius 0.5 and height 1 make a cylinder one unit wide and high, so the scale reads as
        // its final size. The torus also spans one unit: 0.4 + 0.1 on either side.
        mesh = Cylinder(0.5f, 1.0f, segments);
    } else if (shape.shape == "Cone") {
        mesh = Cone(0.5f, 1.0f, segments);
    } else if (shape.shape == "Sphere") {
        mesh = Sphere(0.5f, segments);
    } else if (shape.shape == "Capsule") {
        mesh = Capsule(0.25f, 1.0f, segments);
    } else if (shape.shape == "Torus") {
        mesh = Torus(0.4f, 0.1f, segments);
    } else if (shape.shape == "Bead") {
        mesh = Bead(shape);
    }
    // Catches an unknown name, a refused bead and a scale that is zero or negative. The normals
    // are divided by the scale later, and positive factors also keep the winding valid.
    if (!mesh || shape.scale.x <= 0.0f || shape.scale.y <= 0.0f || shape.scale.z <= 0.0f) {
        return nullptr;
    }
    const float turn = glm::radians(shape.turnDegrees);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    // Rotates about the y axis; 90 degrees takes +x to -z.
    const auto spin = [c, s](const glm::vec3& v) { return glm::vec3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z); };
    for (glm::vec3& position : mesh->positions) {
        // Turning comes first, so the scale stretches along the final axes and not along the
        // shape's own.
        position = spin(position) * shape.scale;
    }
    // Normals follow the inverse scale so slopes stay lit correctly on squashed shapes.
    for (glm::vec3& normal : mesh->normals) {
        // With a y scale of 0.5, the normal (0.707, 0.707, 0) becomes (0.447, 0.894, 0): the
        // flattened slope faces further upwards.
        normal = glm::normalize(spin(normal) / shape.scale);
    }
    if (shape.standOnBase && !mesh->positions.empty()) {
        // Measured after scaling, so the lowest point ends up at y = 0 whatever the size.
        float lowest = mesh->positions.front().y;
        for (const glm::vec3& position : mesh->positions) {
            lowest = std::min(lowest, position.y);
        }
        for (glm::vec3& position : mesh->positions) {
            position.y -= lowest;
        }
    }
    mesh->SetName(shape.shape);
    // The builder applied the mesh before the turn and scale, so it is applied again once the
    // vertices are final.
    mesh->Apply();
    return mesh;
}

} // namespace engine
