/*
 * Turns a list of waypoints into a path that can be sampled at even speed. Build drops repeated
 * points and records the running length at evenly spaced parameter steps; Evaluate looks a
 * distance up in that table and converts it back to a segment and parameter. Both go through
 * PointOnSegment, so the table and the returned points describe the same curve.
 */
#include "engine/tween/TweenPath.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void TweenPath::Build(const glm::vec3& start, std::span<const glm::vec3> points, PathType type, int resolution)
{
    _type = type;
    // At least one step per segment, because Evaluate divides by this value and relies on the
    // table holding exactly this many spans per segment.
    _resolution = std::max(1, resolution);
    _waypoints.clear();
    _waypoints.push_back(start);
    // A point repeated in a row adds no motion, but would make a Catmull-Rom segment loop back on itself.
    for (const glm::vec3& point : points) {
        // Compares with the last point kept, not the last one given, so a run of tiny moves still
        // adds a point once it has drifted far enough.
        if (glm::distance(point, _waypoints.back()) > 1e-6f) {
            _waypoints.push_back(point);
        }
    }
    _cumulative.clear();
    _cumulative.push_back(0.0f);
    _length = 0.0f;
    const std::size_t segments = _waypoints.size() - 1;
    for (std::size_t segment = 0; segment < segments; ++segment) {
        glm::vec3 previous = _waypoints[segment];
        for (int step = 1; step <= _resolution; ++step) {
            const glm::vec3 next = PointOnSegment(segment, static_cast<float>(step) / static_cast<float>(_resolution));
            _length += glm::distance(previous, next);
            _cumulative.push_back(_length);
            previous = next;
        }
    }
}

glm::vec3 TweenPath::Evaluate(float fraction) const
{
    const std::size_t segments = _waypoints.size() - 1;
    if (segments == 0 || _length <= 0.0f) {
        return _waypoints.empty() ? glm::vec3(0.0f) : _waypoints.back();
    }
    const float distance = fraction * _length;
    const std::size_t samples = _cumulative.size() - 1;
    // Index of the sample span holding `distance`; spans past either end extrapolate the first or last one.
    std::size_t span = 0;
    if (distance >= _length) {
        span = samples - 1;
    } else if (distance > 0.0f) {
        // The first entry beyond the distance ends the span: with lengths 0, 2, 5 and distance 3
        // it is index 2, giving span 1.
        const auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
        span = static_cast<std::size_t>(it - _cumulative.begin()) - 1;
    }
    const float spanStart = _cumulative[span];
    const float spanLength = _cumulative[span + 1] - spanStart;
    const float within = spanLength > 0.0f ? (distance - spanStart) / spanLength : 0.0f;
    // With resolution 4, span 6 is segment 1, step 2; halfway through it, u is 2.5 / 4 = 0.625.
    const std::size_t segment = span / static_cast<std::size_t>(_resolution);
    const float step = static_cast<float>(span % static_cast<std::size_t>(_resolution));
    return PointOnSegment(segment, (step + within) / static_cast<float>(_resolution));
}

glm::vec3 TweenPath::PointOnSegment(std::size_t segment, float u) const
{
    const glm::vec3& p1 = _waypoints[segment];
    const glm::vec3& p2 = _waypoints[segment + 1];
    if (_type == PathType::Linear) {
        return p1 + (p2 - p1) * u;
    }
    // Missing neighbours at the ends are mirrored, so the curve leaves and reaches them along the chord.
    const glm::vec3 p0 = segment > 0 ? _waypoints[segment - 1] : p1 + (p1 - p2);
    const glm::vec3 p3 = segment + 2 < _waypoints.size() ? _waypoints[segment + 2] : p2 + (p2 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet at their shared waypoint.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

} // namespace engine
