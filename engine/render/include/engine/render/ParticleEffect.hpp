// A burst of particles from the node's position, simulated on the CPU for a back end to draw.
#pragma once

#include <engine/base/LiveList.hpp>
#include <engine/core/Component.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
};

class ParticleEffect final : public Component {
public:
    // Serialised fields.
    int count = 24;
    glm::vec4 color{1.0f, 0.85f, 0.3f, 1.0f};
    // World units per second at emission.
    float speed = 2.5f;
    // Seconds until the whole burst is gone.
    float lifetime = 0.8f;
    // World size of one particle, for the back end.
    float size = 0.08f;
    // Vertical acceleration in world units per second squared.
    float gravity = -3.0f;

    // Enabled effects of active nodes in the current engine context, in enable order.
    static const std::vector<ParticleEffect*>& AllEffects();

    // Restarts the burst at the node's world position; directions are drawn from a seed that changes per play.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    int PlayCount() const { return _playCount; }
    // Seconds since the last Play.
    float Age() const { return _age; }
    std::span<const Particle> Particles() const { return _particles; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> _particles;
    float _age = 0.0f;
    int _playCount = 0;
    bool _playing = false;
    LiveList<ParticleEffect>::Entry _listed;
};

} // namespace engine
