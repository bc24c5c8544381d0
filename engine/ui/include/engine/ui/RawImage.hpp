// Shows what a camera drew into a render texture.
#pragma once

#include <engine/render/RenderTexture.hpp>
#include <engine/ui/Graphic.hpp>

#include <memory>

namespace engine {

class RawImage final : public Graphic {
public:
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }

private:
    std::shared_ptr<RenderTexture> _texture;
};

} // namespace engine
