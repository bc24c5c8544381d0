/*
 * Keeps both dimensions at least 1, and on destruction releases a nonzero backend id only while a
 * render system is current.
 */
#include <engine/render/RenderTexture.hpp>

#include <engine/render/RenderSystem.hpp>

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1))
{
}

RenderTexture::~RenderTexture()
{
    if (_backendId != 0 && RenderSystem::Current() != nullptr) {
        RenderSystem::Current()->Backend().ReleaseRenderTexture(_backendId);
    }
}

} // namespace engine
