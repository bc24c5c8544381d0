/*
 * Maps between world space and a camera's pixels, and keeps enabled cameras in a shared list. The
 * view and projection matrices are rebuilt from the node and fields on each call, so no cached
 * state can go stale. Both point conversions use these same matrices, one forwards and the other
 * through their inverse.
 */
#include <engine/render/Camera.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::Main()
{
    for (Camera* camera : AllCameras()) {
        // A camera waiting to be destroyed can still be listed, so it is passed over here.
        if (camera->isMain && !camera->IsDestroyPending()) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras()
{
    return LiveList<Camera>::OfCurrent();
}

bool Camera::DrawsLayer(int layer) const
{
    // The range test must come first, since shifting by a negative count or by 32 is undefined.
    // Unsigned arithmetic keeps layer 31 valid, and a mask of -1 has all 32 bits set.
    return layer >= 0 && layer < 32 &&
           (static_cast<unsigned>(cullingMask) & (1u << static_cast<unsigned>(layer))) != 0u;
}

int Camera::PixelWidth() const
{
    return targetTexture ? targetTexture->Width() : Screen::Width();
}

int Camera::PixelHeight() const
{
    return targetTexture ? targetTexture->Height() : Screen::Height();
}

float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ViewMatrix() const
{
    const Node& node = GetNode();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    // Our cameras look along +z; GL projections expect the view down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point on the camera's own plane has no perspective projection; keep it finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(PixelWidth());
    const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(PixelHeight());
    // View space looks down -z, so the sign is flipped: points in front get a positive distance,
    // points behind a negative one.
    return {x, y, -view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const
{
    // Pixels map to -1..1: on a target 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const glm::mat4 toWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearPoint = toWorld * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 farPoint = toWorld * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    // Unprojecting through a perspective matrix leaves w other than 1, so both points need this
    // divide before they can be subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(glm::vec3(nearPoint), glm::vec3(farPoint - nearPoint));
}

void Camera::OnEnable()
{
    _listed.Join(*this);
}

void Camera::OnDisable()
{
    _listed.Leave();
}

} // namespace engine
