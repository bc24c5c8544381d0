/*
 * Simulates a burst of particles flying out from the node's position. Play creates the particles,
 * Update ages and moves them while the effect is playing, and Stop drops them when the lifetime
 * ends or the component is disabled. Enabling and disabling also join and leave the list behind
 * AllEffects.
 */
#include <engine/render/ParticleEffect.hpp>

#include <engine/core/Node.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/time/FrameLoop.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A small deterministic generator so bursts replay the same way in tests and headless runs.
float NextUnit(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the largest result is just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

} // namespace

const std::vector<ParticleEffect*>& ParticleEffect::AllEffects()
{
    return LiveList<ParticleEffect>::OfCurrent();
}

void ParticleEffect::Play()
{
    // A negative count acts as zero: nothing plays, yet the play is still counted and reported to
    // the backend.
    const int total = std::max(count, 0);
    _particles.resize(static_cast<std::size_t>(total));
    const glm::vec3 origin = GetNode().Position();
    // Seeding from the play count makes successive bursts differ while a repeated run gives the
    // same sequence.
    std::uint32_t state = 0x9E3779B9u * static_cast<std::uint32_t>(_playCount + 1);
    for (Particle& particle : _particles) {
        // Uniform on the sphere: height uniform in [-1, 1], angle uniform around it.
        const float height = NextUnit(state) * 2.0f - 1.0f;
        const float angle = NextUnit(state) * glm::two_pi<float>();
        // Keeps the direction at unit length: height 0.6 gives ring 0.8. The max guards the root
        // against a slightly negative rounding result.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
        particle.position = origin;
        particle.velocity = glm::vec3(ring * std::cos(angle), height, ring * std::sin(angle)) * speed;
    }
    _age = 0.0f;
    _playing = total > 0;
    ++_playCount;
    if (RenderSystem* system = RenderSystem::Current()) {
        system->Backend().ParticlesPlayed(*this);
    }
}

void ParticleEffect::Stop()
{
    _particles.clear();
    _playing = false;
}

void ParticleEffect::Update()
{
    FrameLoop* loop = FrameLoop::Current();
    if (!_playing || loop == nullptr) {
        return;
    }
    // Playing, the particles move in the frames that follow.
    loop->WakeAfterGameTime(0.0);
    const float delta = static_cast<float>(loop->DeltaTime());
    // Age is tested before movement, so the frame that reaches the lifetime removes the particles
    // without moving them.
    _age += delta;
    if (_age >= lifetime) {
        Stop();
        return;
    }
    for (Particle& particle : _particles) {
        // Velocity changes first and the new velocity moves the particle. Gravity is added, so a
        // negative value pulls down.
        particle.velocity.y += gravity * delta;
        particle.position += particle.velocity * delta;
    }
}

void ParticleEffect::OnEnable()
{
    _listed.Join(*this);
}

void ParticleEffect::OnDisable()
{
    Stop();
    _listed.Leave();
}

} // namespace engine
