// A view into the scene: projection, culling mask, clear, draw order and an optional off-screen target.
#pragma once

#include <engine/base/LiveList.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Ray.hpp>
#include <engine/render/RenderTexture.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class CameraClear : std::uint8_t { Color, DepthOnly, Nothing };

// Looks along its node's local +z with +y up; screen points are pixels with the origin bottom-left.
class Camera final : public Component {
public:
    static constexpr int EverythingMask = -1;
    static constexpr int UiOnlyMask = 1 << 5;

    // Serialised fields.
    bool orthographic = true;
    // Half the view height in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = EverythingMask;
    CameraClear clearFlags = CameraClear::Color;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Cameras draw in ascending depth; equal depths keep their enable order.
    float depth = 0.0f;
    bool isMain = false;
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera flagged main, in enable order; nullptr when there is none.
    static Camera* Main();
    // Enabled cameras of the current engine context, in enable order.
    static const std::vector<Camera*>& AllCameras();

    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    bool DrawsLayer(int layer) const;
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    RenderTexture* TargetTexture() const { return targetTexture.get(); }

    // The target's size when there is one, else the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to camera space in GL convention (looking down -z); the node's scale is ignored.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // x, y in pixels, z the distance in front of the camera along its view axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Starts on the near plane; x, y in pixels (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<Camera>::Entry _listed;
};

} // namespace engine
