// Draws a picture (or a plain colour without one) over its rectangle.
#pragma once

#include <engine/asset/Picture.hpp>
#include <engine/ui/Graphic.hpp>

#include <memory>
#include <string>

namespace engine {

class Image final : public Graphic {
public:
    bool preserveAspect = false;
    // Address of a picture drawn while no picture is set; nothing is drawn until it has loaded.
    std::string sprite;

    const std::shared_ptr<const Picture>& GetPicture() const { return _picture; }
    void SetPicture(std::shared_ptr<const Picture> picture) { _picture = std::move(picture); }

private:
    std::shared_ptr<const Picture> _picture;
};

} // namespace engine
