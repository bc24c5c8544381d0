// Registers the render components that template and scene files may name, and the codecs of their assets.
#pragma once

#include <engine/reflect/FieldCodec.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/Mesh.hpp>

#include <memory>

namespace engine {

class ComponentRegistry;

// "Camera", "MeshRenderer", "ParticleEffect", "Animator", with the serialised fields their headers list.
// A camera's clearFlags is "color", "depthOnly" or "nothing"; colours are "#RRGGBB(AA)" or [r, g, b(, a)].
void RegisterRenderComponents(ComponentRegistry& registry);

// A mesh field names a procedural mesh ("Box", "PillarSegment", ...; see ProceduralMesh::ByName) or shapes one:
// {"shape": "Cone", "segments": 4, "scale": [x, y, z], "turn": degrees, "standOnBase": true}.
template <> struct FieldCodec<std::shared_ptr<const Mesh>> {
    static FieldApply<std::shared_ptr<const Mesh>> Prepare(const nlohmann::json& json, FieldContext& context);
};

// A material field holds the material itself, as a material file does; every spawned copy shares it.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static FieldApply<std::shared_ptr<Material>> Prepare(const nlohmann::json& json, FieldContext& context);
};

} // namespace engine
