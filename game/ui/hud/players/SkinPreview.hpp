// The skin shop's previews: the figure of a skin on the preview stand, and a ground style's material on the
// scene's ground, the shop's preview plate and its picture.
#pragma once

#include <engine/core/Handle.hpp>
#include <engine/task/Task.hpp>

#include <memory>
#include <string>

namespace engine {
class Image;
class Material;
class MeshRenderer;
} // namespace engine
namespace Game::Level {
class GroundController;
class PlayerView;
} // namespace Game::Level

namespace Game::UI::Hud {

class SkinPreview {
public:
    // Puts the skin's figure on the stand, on the stand's layer (the one the menu camera draws).
    static engine::Task<void> ShowFigure(engine::Handle<Level::PlayerView> preview, std::string prefabName);
    // Loads the style's material and shows it on whichever of the three targets is still there when it arrives.
    static void ShowGround(const std::string& materialName, engine::Handle<Level::GroundController> ground,
                           engine::Handle<engine::MeshRenderer> plate, engine::Handle<engine::Image> image);
    // The ground picture shows a material's picture and colour; a material not loaded leaves it as it is.
    static void ShowMaterialOn(engine::Image* image, const std::shared_ptr<engine::Material>& material);
};

} // namespace Game::UI::Hud
