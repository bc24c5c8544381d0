/*
 * Folds the contents of a camera pass into one running 64-bit hash. Each add continues from the
 * value the previous one left, so the order of passes, items and particles counts as well as their
 * contents. Reset has to come before the adds of a new frame, or the old value carries over.
 */
#include <engine/render/FrameSignature.hpp>

#include <engine/render/Material.hpp>
#include <engine/render/Mesh.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/RenderBackend.hpp>

namespace engine {

void FrameSignature::AddBytes(const void* data, std::size_t size)
{
    // FNV-1a over the bytes.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t value = _value;
    for (std::size_t i = 0; i < size; ++i) {
        value = (value ^ bytes[i]) * 0x100000001b3ULL;
    }
    _value = value;
}

void FrameSignature::AddPass(const CameraPass& pass)
{
    Add(pass.camera);
    Add(pass.target);
    Add(pass.width);
    Add(pass.height);
    Add(pass.view);
    Add(pass.projection);
    Add(pass.clear);
    Add(pass.clearColor);
    // The count goes in ahead of the items, marking where they end and the particle data begins.
    Add(pass.items.size());
    for (const DrawItem& item : pass.items) {
        Add(item.mesh);
        // The pointer stays the same when a mesh is edited in place; the revision bumped by
        // Mesh::Apply shows the change.
        Add(item.mesh != nullptr ? item.mesh->Revision() : 0u);
        Add(item.material);
        if (item.material != nullptr) {
            // Materials are edited in place (a skin's colour, a texture swapped).
            Add(item.material->shader);
            Add(item.material->color);
            AddText(item.material->texture);
        }
        Add(item.model);
        Add(item.color);
        Add(item.transparent);
    }
    Add(pass.particles.size());
    for (const ParticleEffect* effect : pass.particles) {
        Add(effect);
        Add(effect->PlayCount());
        Add(effect->Age());
        Add(effect->color);
        Add(effect->size);
        const auto particles = effect->Particles();
        // Hashing raw bytes relies on Particle being two float vectors with no padding between
        // them.
        AddBytes(particles.data(), particles.size_bytes());
    }
}

} // namespace engine
