#include <engine/render/RenderTexture.hpp>

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1))
{
}

} // namespace engine
