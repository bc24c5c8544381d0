/*
 * Connects the rendering components to their JSON form. One codec turns a mesh field, given as a
 * name or a shape object, into a shared mesh, and another turns a material object into a Material.
 * Both report bad input through the field context and return an empty result.
 * RegisterRenderComponents binds field names to members for the camera, mesh renderer, particle
 * effect and animator.
 */
#include <engine/render/RenderComponents.hpp>

#include <engine/base/EngineContext.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Animator.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/ProceduralMesh.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Shaped meshes are shared by every renderer of the run that describes the same shape.
struct ShapedMeshes {
    // Keyed by the dumped JSON. The library sorts object keys, so their order in the source does
    // not matter, but 1 and 1.0 dump differently and give separate entries.
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> byShape;
};

// Looks the description up in the cache, otherwise reads it into a Shape and builds the mesh.
// Failures are not cached, so a bad description is checked and reported again on each use.
FieldApply<std::shared_ptr<const Mesh>> PrepareShaped(const nlohmann::json& json, FieldContext& context)
{
    auto& cache = EngineContext::Current().Get<ShapedMeshes>().byShape;
    const std::string key = json.dump();
    if (const auto found = cache.find(key); found != cache.end()) {
        return Constant(found->second);
    }
    ProceduralMesh::Shape shape;
    for (const auto& [name, value] : json.items()) {
        // Each branch tests name and type together, so a known name with a wrong type falls
        // through to the error at the end. Entries that are absent keep the defaults of Shape.
        if (name == "shape" && value.is_string()) {
            shape.shape = value.get<std::string>();
        } else if (name == "segments" && value.is_number_integer()) {
            // Requires a JSON integer; 12.0 is refused although its value is whole.
            shape.segments = value.get<int>();
        } else if (name == "scale" && value.is_array() && value.size() == 3 && value[0].is_number() &&
                   value[1].is_number() && value[2].is_number()) {
            shape.scale = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        } else if (name == "turn" && value.is_number()) {
            shape.turnDegrees = value.get<float>();
        } else if (name == "standOnBase" && value.is_boolean()) {
            shape.standOnBase = value.get<bool>();
        } else if (name == "profile" && value.is_array() &&
                   std::all_of(value.begin(), value.end(), [](const nlohmann::json& point) {
                       return point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number();
                   })) {
            for (const nlohmann::json& point : value) {
                shape.profile.emplace_back(point[0].get<float>(), point[1].get<float>());
            }
        } else if (name == "bore" && value.is_number()) {
            shape.bore = value.get<float>();
        } else if (name == "sides" && value.is_number_integer()) {
            shape.sides = value.get<int>();
        } else if (name == "star" && value.is_number()) {
            shape.star = value.get<float>();
        } else if (name == "lobes" && value.is_number_integer()) {
            shape.lobes = value.get<int>();
        } else if (name == "lobeDepth" && value.is_number()) {
            shape.lobeDepth = value.get<float>();
        } else {
            context.Fail("mesh shape: bad or unknown entry \"" + name + "\": " + DescribeJson(value));
            return {};
        }
    }
    std::shared_ptr<const Mesh> mesh = ProceduralMesh::Shaped(shape);
    // Null also results from a bead whose profile, bore, star or lobe depth is outside the limits
    // that Bead checks.
    if (!mesh) {
        context.Fail("mesh shape: unknown shape or a scale not above zero in " + key);
        return {};
    }
    // The cache keeps its own reference, so the local pointer can be moved out afterwards.
    cache.emplace(key, mesh);
    return Constant(std::move(mesh));
}

} // namespace

FieldApply<std::shared_ptr<const Mesh>> FieldCodec<std::shared_ptr<const Mesh>>::Prepare(const nlohmann::json& json,
                                                                                         FieldContext& context)
{
    // An object describes a shape and a string names a ready-made mesh; other JSON types are
    // refused.
    if (json.is_object()) {
        return PrepareShaped(json, context);
    }
    if (!json.is_string()) {
        context.Fail("expected a mesh name or shape, got " + DescribeJson(json));
        return {};
    }
    std::shared_ptr<const Mesh> mesh = ProceduralMesh::ByName(json.get<std::string>());
    if (!mesh) {
        context.Fail("unknown mesh " + json.dump());
        return {};
    }
    return Constant(std::move(mesh));
}

FieldApply<std::shared_ptr<Material>> FieldCodec<std::shared_ptr<Material>>::Prepare(const nlohmann::json& json,
                                                                                     FieldContext& context)
{
    // Parse is called directly, not FromJson, so the problem goes to the context along with its
    // field path instead of being written to the log.
    const LoadResult<Material> material = Material::Parse(json);
    if (!material) {
        context.Fail("material " + material.Problem().field + ": " + material.Problem().message);
        return {};
    }
    // Materials are not cached: each Prepare call parses a new one, so equal JSON in two places
    // yields separate objects, unlike meshes.
    return Constant(material.Value());
}

// The strings are the names used in data and stand apart from the C++ member names, so renaming a
// member does not change the format, while editing a string does.
void RegisterRenderComponents(ComponentRegistry& registry)
{
    registry.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field(
            "clearFlags", &Camera::clearFlags,
            {{"color", CameraClear::Color}, {"depthOnly", CameraClear::DepthOnly}, {"nothing", CameraClear::Nothing}})
        .ColorField("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        .Field("isMain", &Camera::isMain);
    // A mesh given as a shape is shared between renderers with the same description, so the
    // per-renderer colour belongs in the override fields and not in the mesh.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("hasColorOverride", &MeshRenderer::hasColorOverride)
        .ColorField("colorOverride", &MeshRenderer::colorOverride);
    registry.Register<ParticleEffect>("ParticleEffect")
        .Field("count", &ParticleEffect::count)
        .ColorField("color", &ParticleEffect::color)
        .Field("speed", &ParticleEffect::speed)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("size", &ParticleEffect::size)
        .Field("gravity", &ParticleEffect::gravity);
    registry.Register<Animator>("Animator")
        .Field("idleDuration", &Animator::idleDuration)
        .Field("idleStretch", &Animator::idleStretch)
        .Field("shakeDuration", &Animator::shakeDuration)
        .Field("shakeAngle", &Animator::shakeAngle)
        .Field("shakeCycles", &Animator::shakeCycles);
}

} // namespace engine
