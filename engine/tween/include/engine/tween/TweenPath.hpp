// A path through points in full 3D, sampled by arc length so a tween moves along it at even speed.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class PathType : std::uint8_t { Linear, CatmullRom };

class TweenPath {
public:
    // The path runs from `start` through `points`; `resolution` samples per segment measure its length.
    // Buffers are kept between builds, so rebuilding a path of no more points allocates nothing.
    void Build(const glm::vec3& start, std::span<const glm::vec3> points, PathType type, int resolution);

    // Position at a fraction of the length; fractions outside [0, 1] continue past the ends.
    glm::vec3 Evaluate(float fraction) const;

    float Length() const { return _length; }
    std::span<const glm::vec3> Waypoints() const { return _waypoints; }

private:
    glm::vec3 PointOnSegment(std::size_t segment, float u) const;

    std::vector<glm::vec3> _waypoints;
    std::vector<float> _cumulative;
    PathType _type = PathType::Linear;
    int _resolution = 1;
    float _length = 0.0f;
};

} // namespace engine
