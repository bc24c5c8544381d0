// Builders of simple solids; primitives are centred on the origin, pillar pieces stand on y = 0.
#pragma once

#include <engine/render/Mesh.hpp>

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProceduralMesh final {
public:
    static constexpr int DefaultSegments = 24;

    // Pillar measurements: platform, then segments stacked on it; four segments end at 1.58.
    static constexpr float PlatformHeight = 0.12f;
    static constexpr float PlatformRadius = 0.5f;
    static constexpr float SegmentHeight = 0.365f;
    static constexpr float SegmentOuterRadius = 0.34f;
    static constexpr float SegmentInnerRadius = 0.3f;
    static constexpr float HeadRimRadius = 0.38f;
    static constexpr float HeadRimHeight = 0.04f;
    static constexpr float CapHeight = 0.06f;
    static constexpr float CapRadius = 0.38f;

    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = DefaultSegments);
    // Flat base at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = DefaultSegments);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = DefaultSegments);
    // Height is the full length, end caps included; at least twice the radius.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.25f, float height = 1.0f, int segments = DefaultSegments);
    // A ring lying in the xz plane around the y axis.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.4f, float minorRadius = 0.1f,
                                       int segments = DefaultSegments);
    // An open-ended pipe wall standing on y = 0.
    static std::shared_ptr<Mesh> Tube(float outerRadius, float innerRadius, float height,
                                      int segments = DefaultSegments);

    static std::shared_ptr<Mesh> PillarSegment();
    // A segment with a rim around its top.
    static std::shared_ptr<Mesh> PillarHead();
    static std::shared_ptr<Mesh> PillarCap();
    static std::shared_ptr<Mesh> Platform();

    // One shared mesh per builder at its default size: "Box", "Cylinder", "Cone", "Sphere", "Capsule",
    // "Torus", "PillarSegment", "PillarHead", "PillarCap", "Platform"; nullptr for any other name.
    static std::shared_ptr<const Mesh> ByName(std::string_view name);

    // A primitive ("Box", "Cylinder", "Cone", "Sphere", "Capsule", "Torus", "Bead") built with `segments`, turned
    // about y by `turnDegrees`, then scaled (each axis above zero); `standOnBase` lifts it so its lowest point is y =
    // 0. nullptr for any other shape or scale, or a bead without a usable profile.
    //
    // A bead is threaded on a pillar: `profile` is its outer outline as (radius, height) points from the bottom up,
    // swept around y with `segments` steps; `bore` is the radius of the hole through it, and no part of the bead
    // comes nearer the axis. `sides` of 3 or more makes the plan a regular polygon (its corners on the profile's
    // radius), `star` between 0 and 1 the inner radius of a star with `sides` points, and `lobes` with `lobeDepth`
    // a scalloped rim. Creases sharper than 35 degrees are shaded flat.
    struct Shape {
        std::string shape;
        int segments = DefaultSegments;
        glm::vec3 scale{1.0f};
        float turnDegrees = 0.0f;
        bool standOnBase = false;
        std::vector<glm::vec2> profile;
        float bore = 0.0f;
        int sides = 0;
        float star = 0.0f;
        int lobes = 0;
        float lobeDepth = 0.0f;
    };
    static std::shared_ptr<Mesh> Bead(const Shape& shape);
    static std::shared_ptr<Mesh> Shaped(const Shape& shape);
};

} // namespace engine
