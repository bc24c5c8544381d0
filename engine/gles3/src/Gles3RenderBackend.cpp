/*
 * Draws camera passes through GL and keeps the GPU copies of meshes, render textures and pictures
 * that they need. A frame runs BeginFrame, DrawCamera for the cameras, then EndFrame, which runs
 * the interface pass on top. GPU copies are made on first use during drawing: meshes and targets
 * live in slot vectors found through ids stored on the objects themselves, and textures live in a
 * map keyed by address. Slots are reused after release, so an id carries a generation and a lookup
 * by object also checks the owner. Pictures arrive through a loader callback, and until then their
 * materials draw untextured.
 */
#include <engine/gles3/Gles3RenderBackend.hpp>

#include "Gles3.hpp"
#include "Gles3Shaders.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/Mesh.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/RenderTexture.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// These must match the attribute locations that Gles3Program binds before linking.
constexpr GLuint PositionSlot = 0;
constexpr GLuint NormalSlot = 1;
constexpr GLuint UvSlot = 2;

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// An id holds the slot index plus one in its low 20 bits and a generation in the upper 12.
constexpr unsigned IndexBits = 20;
constexpr std::uint32_t IndexMask = (1u << IndexBits) - 1;
// Process-wide, so an id of one back end never names a slot of another.
std::uint32_t g_generation = 0;

// The generation runs from 1 to 4095 and then starts again at 1, so a stale id for a reused slot
// stops matching until the count comes round. Index 2 with generation 5 gives (5 << 20) | 3 =
// 5242883. Adding one to the index keeps the low bits of the first slot's id from being zero.
std::uint32_t MakeId(std::size_t index)
{
    g_generation = (g_generation + 1) & (0xFFFFFFFFu >> IndexBits);
    if (g_generation == 0) {
        g_generation = 1;
    }
    return (g_generation << IndexBits) | static_cast<std::uint32_t>(index + 1);
}

// Undoes MakeId: 5242883 & IndexMask is 3, so the index is 2. Id 0 wraps to the largest size_t,
// which the callers' range checks turn away.
std::size_t IndexOf(std::uint32_t id)
{
    return static_cast<std::size_t>(id & IndexMask) - 1;
}

// Hands out the most recently freed index first and grows the vector only when none is free.
// Growing can move the slots, so a pointer or reference to one must not be held across this call.
// A reused slot is not cleared here; the callers assign a fresh value.
template <class Slot> std::size_t TakeSlot(std::vector<Slot>& slots, std::vector<std::size_t>& free)
{
    if (!free.empty()) {
        const std::size_t index = free.back();
        free.pop_back();
        return index;
    }
    slots.emplace_back();
    return slots.size() - 1;
}

} // namespace

// Looks up the same uniform names in each mesh program, so DrawItems can set them without knowing
// which shader is bound. A name the program lacks yields -1, and setting that location has no
// effect.
Gles3RenderBackend::ProgramSlot Gles3RenderBackend::MakeProgram(const char* name, const char* vertex,
                                                                const char* fragment)
{
    ProgramSlot slot;
    slot.program = Gles3Program(name, vertex, fragment);
    slot.model = slot.program.Uniform("uModel");
    slot.viewProjection = slot.program.Uniform("uViewProjection");
    slot.normalMatrix = slot.program.Uniform("uNormalMatrix");
    slot.color = slot.program.Uniform("uColor");
    slot.textured = slot.program.Uniform("uTextured");
    slot.texture = slot.program.Uniform("uTexture");
    slot.lightDirection = slot.program.Uniform("uLightDirection");
    slot.lightColor = slot.program.Uniform("uLightColor");
    slot.ambient = slot.program.Uniform("uAmbient");
    return slot;
}

// Needs a current GL context. _alive points back to this object and is handed to texture loads as
// a weak pointer, so a load that finishes after destruction can tell that the back end is gone.
Gles3RenderBackend::Gles3RenderBackend() : _alive(std::make_shared<Gles3RenderBackend*>(this))
{
    _lit = MakeProgram("lit", gles3::MeshVertex, gles3::LitFragment);
    _unlit = MakeProgram("unlit", gles3::MeshVertex, gles3::UnlitFragment);
    _transparent = MakeProgram("transparent", gles3::MeshVertex, gles3::LitFragment);
    _particleProgram = Gles3Program("particles", gles3::ParticleVertex, gles3::ParticleFragment);
    _particleViewProjection = _particleProgram.Uniform("uViewProjection");

    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleArray);
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both must be bound before the attributes are described. Later draws then need only the
    // vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Needs the GL context to be current still. The programs are not deleted here because each
// Gles3Program member does that in its own destructor, which runs after this body.
Gles3RenderBackend::~Gles3RenderBackend()
{
    for (MeshSlot& slot : _meshes) {
        FreeMesh(slot);
    }
    for (TargetSlot& slot : _targets) {
        FreeTarget(slot);
    }
    for (auto& [address, texture] : _textures) {
        if (texture.name != 0) {
            glDeleteTextures(1, &texture.name);
        }
    }
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteVertexArrays(1, &_particleArray);
}

// Requires all four programs, whereas drawing checks them one at a time, so a program that failed
// to build costs only the items or particles that use it.
bool Gles3RenderBackend::IsReady() const
{
    return _lit.program.IsValid() && _unlit.program.IsValid() && _transparent.program.IsValid() &&
           _particleProgram.IsValid();
}

void Gles3RenderBackend::BeginFrame(int screenWidth, int screenHeight)
{
    // A window of 0x0 becomes 1x1, so later code gets a positive size.
    _screenWidth = std::max(screenWidth, 1);
    _screenHeight = std::max(screenHeight, 1);
}

// Draws one camera in a fixed order: clear, opaque items, blended items, particles. The target is
// the pass's own, else the shared screen target, else the default framebuffer. A target's slot
// size replaces the size given in the pass, and a target that could not be built skips the whole
// camera.
void Gles3RenderBackend::DrawCamera(const CameraPass& pass)
{
    RenderTexture* target = pass.target != nullptr ? pass.target : _screenTarget.get();
    int width = pass.width;
    int height = pass.height;
    GLuint framebuffer = 0;
    if (target != nullptr) {
        const TargetSlot* slot = TargetFor(*target);
        if (slot == nullptr) {
            return;
        }
        framebuffer = slot->framebuffer;
        width = slot->width;
        height = slot->height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));

    // Clearing writes through the masks, so open them before the clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (pass.clear) {
    case CameraClear::Color:
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later surface at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(pass, false);

    // Blended items come after the opaque ones so they mix with finished colours. They are still
    // tested against depth but do not write it, so one translucent surface cannot hide another
    // drawn later.
    glEnable(GL_BLEND);
    // Alpha uses a factor of one for the source so that coverage adds up properly in a target: 0.5
    // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(pass, true);
    DrawParticles(pass);

    // Depth writes are opened again because the mask is context state and would also block a later
    // depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws the items whose transparent flag matches the argument, in the order the pass lists them.
// Nothing is sorted here, so blended items must already be in the order they should mix. The flag
// picks the phase and the material's shader kind picks the program; an item without a material is
// drawn unlit.
void Gles3RenderBackend::DrawItems(const CameraPass& pass, bool transparent)
{
    const glm::mat4 viewProjection = pass.projection * pass.view;
    // Tracks the bound program for this call only. DrawParticles binds another one between calls,
    // so each call must start with nothing assumed.
    const ProgramSlot* bound = nullptr;
    for (const DrawItem& item : pass.items) {
        if (item.transparent != transparent || item.mesh == nullptr) {
            continue;
        }
        const ShaderKind kind = item.material != nullptr ? item.material->shader : ShaderKind::Unlit;
        const ProgramSlot& program = kind == ShaderKind::Lit ? _lit : kind == ShaderKind::Unlit ? _unlit : _transparent;
        if (!program.program.IsValid()) {
            continue;
        }
        // May upload the mesh and unbind the vertex array on the way, so it has to run before the
        // bind further down.
        const MeshSlot* mesh = MeshFor(*item.mesh);
        if (mesh == nullptr) {
            continue;
        }
        // Camera and light values are the same for the whole pass, so they are sent only when the
        // program changes. Uniforms belong to a program, so each one needs its own copy.
        if (bound != &program) {
            bound = &program;
            glUseProgram(program.program.Id());
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3fv(program.lightDirection, 1, glm::value_ptr(glm::normalize(_light.direction)));
            glUniform3fv(program.lightColor, 1, glm::value_ptr(_light.color));
            glUniform3fv(program.ambient, 1, glm::value_ptr(_light.ambient));
            glUniform1i(program.texture, 0);
        }
        // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched
        // by 2 along x scales a normal's x by 0.5. The model's upper 3x3 must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(program.color, 1, glm::value_ptr(item.color));
        // Resolved before the bind below, because a load that completes inside this call would
        // upload and leave texture 0 bound.
        const GLuint texture = item.material != nullptr ? TextureFor(*item.material) : 0;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(program.textured, texture != 0 ? 1.0f : 0.0f);
        // Constant attributes are context state, not vertex-array state: set them for each mesh lacking the array.
        if (!mesh->hasNormals) {
            glVertexAttrib3f(NormalSlot, 0.0f, 0.0f, -1.0f);
        }
        if (!mesh->hasUvs) {
            glVertexAttrib2f(UvSlot, 0.0f, 0.0f);
        }
        glBindVertexArray(mesh->vertexArray);
        // The null pointer is offset 0 in the index buffer recorded by the mesh's vertex array.
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Expands each particle into two triangles on the CPU and draws all effects of the pass in one
// call. It relies on DrawCamera having set blending and closed the depth mask.
void Gles3RenderBackend::DrawParticles(const CameraPass& pass)
{
    if (pass.particles.empty() || !_particleProgram.IsValid()) {
        return;
    }
    // Quads face the camera: its right and up axes are the first two rows of the view matrix.
    const glm::vec3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
    const glm::vec3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
    // Two counter-clockwise triangles sharing a diagonal. The values also travel as the corner
    // attribute, giving the shader the position within the quad.
    static constexpr glm::vec2 Corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    _particleVertices.clear();
    for (const ParticleEffect* effect : pass.particles) {
        // The fraction of life left, shared by the whole effect: age 1.5 of lifetime 2 leaves
        // 0.25, so a colour alpha of 0.8 fades to 0.2. A lifetime of zero or less counts as
        // finished, which also avoids the division.
        const float life = effect->lifetime > 0.0f ? 1.0f - effect->Age() / effect->lifetime : 0.0f;
        if (life <= 0.0f) {
            continue;
        }
        const glm::vec4 color(glm::vec3(effect->color), effect->color.a * life);
        // Corners run from -1 to 1, so half the size on each side makes a quad exactly size wide.
        const float half = effect->size * 0.5f;
        for (const Particle& particle : effect->Particles()) {
            for (const glm::vec2& corner : Corners) {
                _particleVertices.push_back(
                    {particle.position + (right * corner.x + up * corner.y) * half, corner, color});
            }
        }
    }
    if (_particleVertices.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    const std::size_t bytes = _particleVertices.size() * sizeof(ParticleVertex);
    // The storage grows to the need or to double, whichever is larger: from 1000 bytes, a need of
    // 1100 allocates 2000 and a need of 5000 allocates 5000. It does not shrink, so steady
    // particle counts reuse it.
    if (bytes > _particleCapacity) {
        _particleCapacity = std::max(bytes, _particleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _particleVertices.data());
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUseProgram(_particleProgram.Id());
    glUniformMatrix4fv(_particleViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Culling is off only for the quads and is restored below, so mesh drawing keeps the state
    // DrawCamera set.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_particleArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVertices.size()));
    glEnable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Runs the interface pass over the finished cameras, in the screen target if one exists and can be
// built, otherwise in the default framebuffer. It then leaves the default framebuffer bound and no
// program in use.
void Gles3RenderBackend::EndFrame()
{
    if (_interfacePass) {
        GLuint framebuffer = 0;
        if (_screenTarget) {
            const TargetSlot* slot = TargetFor(*_screenTarget);
            framebuffer = slot != nullptr ? slot->framebuffer : 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, _screenWidth, _screenHeight);
        _interfacePass(_screenWidth, _screenHeight);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

// Matching the full id, not just the index, rejects ids left over from an earlier use of the same
// slot.
Gles3RenderBackend::MeshSlot* Gles3RenderBackend::FindMesh(std::uint32_t id)
{
    const std::size_t index = IndexOf(id);
    return id != 0 && index < _meshes.size() && _meshes[index].id == id ? &_meshes[index] : nullptr;
}

Gles3RenderBackend::TargetSlot* Gles3RenderBackend::FindTarget(std::uint32_t id)
{
    const std::size_t index = IndexOf(id);
    return id != 0 && index < _targets.size() && _targets[index].id == id ? &_targets[index] : nullptr;
}

// Looks up without creating, unlike TargetFor. The owner test rejects an id that has ended up on a
// different RenderTexture object.
const Gles3RenderBackend::TargetSlot* Gles3RenderBackend::FindTarget(const RenderTexture& target) const
{
    const std::uint32_t id = target.BackendId();
    const std::size_t index = IndexOf(id);
    return id != 0 && index < _targets.size() && _targets[index].id == id && _targets[index].owner == &target
               ? &_targets[index]
               : nullptr;
}

// Returns the GPU copy of a mesh, uploading it on first use or after its revision changes, or null
// when there is nothing to draw. The pointer is good only until another mesh takes a slot, since
// the vector may move.
const Gles3RenderBackend::MeshSlot* Gles3RenderBackend::MeshFor(const Mesh& mesh)
{
    if (MeshSlot* slot = FindMesh(mesh.BackendId()); slot != nullptr && slot->owner == &mesh) {
        if (slot->revision == mesh.Revision()) {
            // A count of zero marks a mesh refused at this revision, so it is skipped without
            // being checked again.
            return slot->indexCount > 0 ? slot : nullptr;
        }
        // A changed mesh gives up its old buffers and id and goes through the full upload below,
        // where it may get the same slot back under a new id.
        ReleaseMesh(slot->id);
        mesh.SetBackendId(0);
    }

    const std::size_t vertexCount = mesh.positions.size();
    // Leaving here for empty meshes also guarantees that max_element below has an element to
    // return.
    if (vertexCount == 0 || mesh.indices.empty()) {
        return nullptr;
    }
    // An index past the vertices would read outside the buffer: refuse the mesh instead of drawing it.
    const auto largest = *std::max_element(mesh.indices.begin(), mesh.indices.end());
    // With 4 vertices, index 3 is the last one allowed and 4 is refused; 7 indices are refused
    // because one is left over after two triangles.
    if (largest >= vertexCount || mesh.indices.size() % 3 != 0) {
        EngineLog::Error(
            "Mesh \"" + mesh.Name() + "\": " +
            (largest >= vertexCount
                 ? "index " + std::to_string(largest) + " is past its " + std::to_string(vertexCount) + " vertices"
                 : std::to_string(mesh.indices.size()) + " indices do not make whole triangles") +
            "; not drawn");
    }

    MeshSlot& slot = _meshes[TakeSlot(_meshes, _freeMeshes)];
    slot = MeshSlot{};
    slot.id = MakeId(static_cast<std::size_t>(&slot - _meshes.data()));
    slot.owner = &mesh;
    slot.revision = mesh.Revision();
    mesh.SetBackendId(slot.id);
    if (largest >= vertexCount || mesh.indices.size() % 3 != 0) {
        // Kept as an empty slot so the error is logged once per revision, not every frame.
        return nullptr;
    }

    // Normals and UVs count only when there is exactly one per vertex. Otherwise they are left out
    // and DrawItems supplies a constant value.
    const bool hasNormals = mesh.normals.size() == vertexCount;
    const bool hasUvs = mesh.uvs.size() == vertexCount;
    // The arrays sit one after another in a single buffer. Four vertices with both extras put
    // positions at 0, normals at 48 and UVs at 96, for 128 bytes in all; without normals the UVs
    // start at 48.
    const std::size_t positionBytes = vertexCount * sizeof(glm::vec3);
    const std::size_t normalBytes = hasNormals ? vertexCount * sizeof(glm::vec3) : 0;
    const std::size_t uvBytes = hasUvs ? vertexCount * sizeof(glm::vec2) : 0;

    glGenVertexArrays(1, &slot.vertexArray);
    glGenBuffers(1, &slot.vertexBuffer);
    glGenBuffers(1, &slot.indexBuffer);
    glBindVertexArray(slot.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + normalBytes + uvBytes), nullptr,
                 GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), mesh.positions.data());
    glEnableVertexAttribArray(PositionSlot);
    glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, 0, ByteOffset(0));
    if (hasNormals) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(normalBytes),
                        mesh.normals.data());
        glEnableVertexAttribArray(NormalSlot);
        glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, 0, ByteOffset(positionBytes));
    }
    if (hasUvs) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes + normalBytes),
                        static_cast<GLsizeiptr>(uvBytes), mesh.uvs.data());
        glEnableVertexAttribArray(UvSlot);
        glVertexAttribPointer(UvSlot, 2, GL_FLOAT, GL_FALSE, 0, ByteOffset(positionBytes + normalBytes));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The vertex array is unbound first because it records the index buffer binding; clearing that
    // binding while it is still bound would detach the indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    slot.indexCount = static_cast<int>(mesh.indices.size());
    slot.hasNormals = hasNormals;
    slot.hasUvs = hasUvs;
    return &slot;
}

// Deletes whatever GL objects the slot holds and resets it. It does not put the slot on the free
// list; ReleaseMesh does that.
void Gles3RenderBackend::FreeMesh(MeshSlot& slot)
{
    if (slot.vertexArray != 0) {
        glDeleteVertexArrays(1, &slot.vertexArray);
    }
    if (slot.vertexBuffer != 0) {
        glDeleteBuffers(1, &slot.vertexBuffer);
    }
    if (slot.indexBuffer != 0) {
        glDeleteBuffers(1, &slot.indexBuffer);
    }
    slot = MeshSlot{};
}

void Gles3RenderBackend::ReleaseMesh(std::uint32_t backendId)
{
    // An unknown or stale id is ignored, so releasing the same id twice does not put its index on
    // the free list twice.
    if (MeshSlot* slot = FindMesh(backendId); slot != nullptr) {
        const auto index = static_cast<std::size_t>(slot - _meshes.data());
        FreeMesh(*slot);
        _freeMeshes.push_back(index);
    }
}

// Returns the framebuffer slot for a target, building it on first use, or null if it could not be
// built. The size is read once, when the slot is made. Building leaves framebuffer 0 bound, so
// callers bind the result themselves.
const Gles3RenderBackend::TargetSlot* Gles3RenderBackend::TargetFor(RenderTexture& target)
{
    if (const TargetSlot* found = FindTarget(static_cast<const RenderTexture&>(target)); found != nullptr) {
        // A slot that is owned but has no framebuffer records an earlier failure.
        return found->framebuffer != 0 ? found : nullptr;
    }

    TargetSlot& slot = _targets[TakeSlot(_targets, _freeTargets)];
    slot = TargetSlot{};
    slot.id = MakeId(static_cast<std::size_t>(&slot - _targets.data()));
    slot.owner = &target;
    slot.width = target.Width();
    slot.height = target.Height();
    target.SetBackendId(slot.id);

    glGenTextures(1, &slot.color);
    glBindTexture(GL_TEXTURE_2D, slot.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, slot.width, slot.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &slot.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, slot.width, slot.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &slot.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        EngineLog::Error("Render target " + std::to_string(slot.width) + "x" + std::to_string(slot.height) +
                         ": framebuffer incomplete (status " + std::to_string(status) + "); not drawn");
        // FreeTarget resets the whole slot, so the id is saved to be put back. With its id
        // restored, the slot can still be found and later released.
        const std::uint32_t id = slot.id;
        FreeTarget(slot);
        // The slot stays owned, so the failure is not retried and logged every frame.
        slot.id = id;
        slot.owner = &target;
        return nullptr;
    }
    return &slot;
}

void Gles3RenderBackend::FreeTarget(TargetSlot& slot)
{
    if (slot.framebuffer != 0) {
        glDeleteFramebuffers(1, &slot.framebuffer);
    }
    if (slot.color != 0) {
        glDeleteTextures(1, &slot.color);
    }
    if (slot.depth != 0) {
        glDeleteRenderbuffers(1, &slot.depth);
    }
    slot = TargetSlot{};
}

void Gles3RenderBackend::ReleaseRenderTexture(std::uint32_t backendId)
{
    // Also works for a target whose framebuffer failed, since its slot kept the id; FreeTarget
    // skips the names that are zero.
    if (TargetSlot* slot = FindTarget(backendId); slot != nullptr) {
        const auto index = static_cast<std::size_t>(slot - _targets.data());
        FreeTarget(*slot);
        _freeTargets.push_back(index);
    }
}

// Gives 0 for a target that has not been drawn to yet or whose framebuffer failed.
std::uint32_t Gles3RenderBackend::ColorTextureOf(const RenderTexture& target) const
{
    const TargetSlot* slot = FindTarget(target);
    return slot != nullptr ? slot->color : 0;
}

// Copies a picture into a new mipmapped texture and returns its name, or 0 if the size and pixel
// data disagree. The caller owns the name.
std::uint32_t Gles3RenderBackend::UploadTexture(const Picture& picture)
{
    const int width = picture.Width();
    const int height = picture.Height();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // The sign tests come first, so the wrapped rowBytes of a negative width is never used.
    if (width <= 0 || height <= 0 || picture.Rgba().size() < rowBytes * static_cast<std::size_t>(height)) {
        EngineLog::Warning("Texture \"" + picture.Name() + "\": pixel data does not match its " +
                           std::to_string(width) + "x" + std::to_string(height) + " size; drawing untextured");
        return 0;
    }
    // Pictures keep the top row first; GL's first row is v = 0, the bottom of the picture.
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(row) * rowBytes,
                    picture.Rgba().data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. Under an alignment of 8, a row of 3 pixels would be read as 16
    // bytes instead of 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Installs a picture directly, replacing any texture at that address. A load still under way for
// it finds the state no longer Loading and leaves this picture in place.
void Gles3RenderBackend::SetTexture(const std::string& address, const Picture& picture)
{
    TextureSlot& slot = _textures[address];
    if (slot.name != 0) {
        glDeleteTextures(1, &slot.name);
    }
    slot.name = UploadTexture(picture);
    slot.state = slot.name != 0 ? TextureState::Ready : TextureState::Failed;
    _newContent = true;
}

// Reads and clears the flag, so one arrival is reported once, however many pictures came in since
// the last call.
bool Gles3RenderBackend::TakeNewContent()
{
    const bool fresh = _newContent;
    _newContent = false;
    return fresh;
}

// Returns the texture to draw with now, or 0 for untextured, and starts a load the first time an
// address is seen. The return is 0 even if the load completes within this call.
std::uint32_t Gles3RenderBackend::TextureFor(const Material& material)
{
    if (material.texture.empty()) {
        return 0;
    }
    if (const auto found = _textures.find(material.texture); found != _textures.end()) {
        // A failed or pending address stays untextured and is not requested again; only SetTexture
        // can revive a failed one.
        return found->second.state == TextureState::Ready ? found->second.name : 0;
    }
    // The entry goes in before the request, so later draws find it and do not ask twice, and the
    // callback has a slot to fill.
    TextureSlot& slot = _textures[material.texture];
    AssetLoader* loader = AssetLoader::Current();
    if (loader == nullptr) {
        slot.state = TextureState::Failed;
        EngineLog::Warning("Material \"" + material.name + "\": texture \"" + material.texture +
                           "\" cannot load without an asset loader; drawing untextured");
        return 0;
    }
    // Untextured until the picture arrives in a later frame.
    loader->LoadAsset<Picture>(material.texture, [alive = std::weak_ptr<Gles3RenderBackend*>(_alive),
                                                  address = material.texture,
                                                  materialName = material.name](const AssetOperation<Picture>& done) {
        const std::shared_ptr<Gles3RenderBackend*> backend = alive.lock();
        if (!backend) {
            return;
        }
        // The slot is looked up by address again, and only one still Loading is filled, so a
        // texture set in the meantime is not overwritten.
        const auto found = (*backend)->_textures.find(address);
        if (found == (*backend)->_textures.end() || found->second.state != TextureState::Loading) {
            return;
        }
        if (!done.Succeeded || !done.Result) {
            found->second.state = TextureState::Failed;
            EngineLog::Warning("Material \"" + materialName + "\": texture \"" + address +
                               "\" is missing; drawing untextured");
            return;
        }
        found->second.name = (*backend)->UploadTexture(*done.Result);
        found->second.state = found->second.name != 0 ? TextureState::Ready : TextureState::Failed;
        (*backend)->_newContent = true;
    });
    return 0;
}

// Reads a target, or the screen when none is given, as tightly packed RGBA with the top row first.
// It only looks targets up, so one that was never drawn fails with a size of 0x0. On failure rgba
// is left untouched.
bool Gles3RenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height,
                                    const RenderTexture* target)
{
    if (target == nullptr) {
        target = _screenTarget.get();
    }
    GLuint framebuffer = 0;
    width = _screenWidth;
    height = _screenHeight;
    if (target != nullptr) {
        const TargetSlot* slot = FindTarget(*target);
        if (slot == nullptr || slot->framebuffer == 0) {
            width = 0;
            height = 0;
            return false;
        }
        framebuffer = slot->framebuffer;
        width = slot->width;
        height = slot->height;
    }
    if (width <= 0 || height <= 0) {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; swap rows in place to put the top first.
    for (int row = 0; row < height / 2; ++row) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row + 1) * rowBytes),
                         rgba.begin() +
                             static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - row) * rowBytes));
    }
    return true;
}

bool Gles3RenderBackend::SaveScreenshotPng(const std::string& path)
{
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!ReadPixels(rgba, width, height)) {
        EngineLog::Error("Screenshot \"" + path + "\": nothing has been drawn to the screen yet");
        return false;
    }
    // The last argument is the row stride in bytes, matching the packed rows from ReadPixels; a
    // result of 0 means the write failed.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        EngineLog::Error("Screenshot \"" + path + "\": could not write the PNG file");
        return false;
    }
    return true;
}

} // namespace engine
