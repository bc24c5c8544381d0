/*
 * Plays one short motion at a time on a node's local scale or rotation. A trigger records the
 * current pose as the rest pose, and each update then derives the new pose from that rest pose and
 * the elapsed share of the duration, so errors don't build up. Finishing, disabling or starting
 * another motion puts the rest value back.
 */
#include <engine/render/Animator.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>
#include <engine/time/FrameLoop.hpp>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace engine {

void Animator::SetTrigger(std::string_view name)
{
    Motion motion = Motion::None;
    if (name == IdleTrigger) {
        motion = Motion::Idle;
    } else if (name == ShakeTrigger) {
        motion = Motion::Shake;
    } else {
        std::string line = "Animator on \"";
        line.append(GetNode().Name()).append("\": unknown trigger \"").append(name).append("\"");
        EngineLog::Warning(line);
        return;
    }
    // Tested after the name, so a misspelt trigger is reported even on an inactive node.
    if (!IsActiveAndEnabled()) {
        return;
    }
    Begin(motion);
}

std::string_view Animator::Playing() const
{
    switch (_motion) {
    case Motion::Idle:
        return IdleTrigger;
    case Motion::Shake:
        return ShakeTrigger;
    case Motion::None:
        break;
    }
    return {};
}

void Animator::Begin(Motion motion)
{
    // A motion cut short gives back its pose first, so the rest pose is never a mid-motion one.
    Restore();
    _restRotation = GetNode().LocalRotation();
    _restScale = GetNode().LocalScale();
    _motion = motion;
    _elapsed = 0.0f;
    if (FrameLoop* loop = FrameLoop::Current()) {
        loop->WakeAfterGameTime(0.0);
    }
}

void Animator::Update()
{
    FrameLoop* loop = FrameLoop::Current();
    if (_motion == Motion::None || loop == nullptr) {
        return;
    }
    // A motion runs on game time, in the frames that follow.
    loop->WakeAfterGameTime(0.0);
    _elapsed += static_cast<float>(loop->DeltaTime());
    const float duration = _motion == Motion::Idle ? idleDuration : shakeDuration;
    // The negated test also catches a NaN duration; past this point the division is valid and
    // progress stays below 1.
    if (!(duration > 0.0f) || _elapsed >= duration) {
        Restore();
        return;
    }
    Apply(_elapsed / duration);
}

void Animator::Apply(float progress)
{
    Node& node = GetNode();
    if (_motion == Motion::Idle) {
        // Half a sine wave, zero at both ends. With the defaults, halfway through gives stretch
        // 0.08: y scales by 1.08, x and z by 0.96.
        const float stretch = idleStretch * std::sin(glm::pi<float>() * progress);
        node.SetLocalScale(_restScale * glm::vec3(1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f));
    } else {
        // The swing fades linearly to zero. With 3 cycles and 12 degrees, the first peak comes at
        // progress 1/12 and reaches 11 degrees.
        const float wave = std::sin(glm::two_pi<float>() * shakeCycles * progress) * (1.0f - progress);
        const float angle = glm::radians(shakeAngle) * wave;
        // Multiplying on the right turns about the node's own z axis, not its parent's.
        node.SetLocalRotation(_restRotation * glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void Animator::Restore()
{
    if (_motion == Motion::None) {
        return;
    }
    // Only what the motion moves is put back; the rest of the pose may have been set meanwhile.
    if (_motion == Motion::Idle) {
        GetNode().SetLocalScale(_restScale);
    } else {
        GetNode().SetLocalRotation(_restRotation);
    }
    // Clearing the motion makes a second Restore do nothing, so a later disable can't overwrite a
    // pose set since.
    _motion = Motion::None;
}

void Animator::OnDisable()
{
    Restore();
}

} // namespace engine
