// Short procedural motions of the node's local pose, started by trigger names ("idle", "shake").
#pragma once

#include <engine/core/Component.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

class Animator final : public Component {
public:
    static constexpr std::string_view IdleTrigger = "idle";
    static constexpr std::string_view ShakeTrigger = "shake";

    // Serialised fields. Idle stretches the node up and back; shake rocks it about its local z axis.
    float idleDuration = 0.3f;
    float idleStretch = 0.08f;
    float shakeDuration = 0.4f;
    float shakeAngle = 12.0f;
    float shakeCycles = 3.0f;

    // An unknown name is a warning; while the node is inactive or the animator disabled the trigger is ignored.
    void SetTrigger(std::string_view name);
    bool IsPlaying() const { return _motion != Motion::None; }
    // The trigger of the motion in progress, empty when at rest.
    std::string_view Playing() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Motion : std::uint8_t { None, Idle, Shake };

    void Begin(Motion motion);
    void Apply(float progress);
    void Restore();

    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
    float _elapsed = 0.0f;
    Motion _motion = Motion::None;
};

} // namespace engine
