// An axis-aligned box in its node's local space that ray casts can hit.
#pragma once

#include <engine/base/LiveList.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Ray.hpp>

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class BoxCollider final : public Component {
public:
    // Serialised fields, in the node's local space.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { size = value; }

    // World distance along the ray to the box's surface; none when missed or when the origin is inside.
    std::optional<float> IntersectRay(const Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<BoxCollider>::Entry _listed;
};

} // namespace engine
