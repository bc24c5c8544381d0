// An off-screen colour target a camera can draw into; the back end keeps its own id in the slot.
#pragma once

#include <engine/core/Object.hpp>

#include <cstdint>

namespace engine {

class RenderTexture final : public Object {
public:
    RenderTexture(int width, int height);
    // Tells the current render system to free the back end's copy.
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Zero until a back end has created the target; the back end owns what the id names.
    std::uint32_t BackendId() const { return _backendId; }
    void SetBackendId(std::uint32_t id) { _backendId = id; }

private:
    int _width;
    int _height;
    std::uint32_t _backendId = 0;
};

} // namespace engine
