#include "game/ui/hud/players/SkinPreview.hpp"

#include "game/level/GroundController.hpp"
#include "game/level/PlayerView.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/core/Node.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Image.hpp>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>

namespace Game::UI::Hud {

namespace {

void SetLayerOfTree(engine::Node& node, int layer)
{
    node.SetLayer(layer);
    for (engine::Node* child : node.Children()) {
        SetLayerOfTree(*child, layer);
    }
}

} // namespace

engine::Task<void> SkinPreview::ShowFigure(engine::Handle<Level::PlayerView> preview, std::string prefabName)
{
    Level::PlayerView* view = preview.Get();
    if (view == nullptr) {
        co_return;
    }
    co_await view->SetPrefab(std::move(prefabName), std::nullopt, nullptr);
    view = preview.Get();
    if (view == nullptr) {
        co_return;
    }
    // Figure models come on the board's layer; the stand's copy moves to the stand's layer.
    if (engine::Node* model = view->Prefab()) {
        SetLayerOfTree(*model, view->GetNode().Layer());
    }
}

void SkinPreview::ShowGround(const std::string& materialName, engine::Handle<Level::GroundController> ground,
                             engine::Handle<engine::MeshRenderer> plate, engine::Handle<engine::Image> image)
{
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        throw std::logic_error("PlayersHudMediator: no asset loader is running for ground material " + materialName);
    }
    loader->LoadAsset<nlohmann::json>(materialName, [ground, plate, image, name = materialName](
                                                        const engine::AssetOperation<nlohmann::json>& operation) {
        if (!operation.Succeeded) {
            return;
        }
        std::shared_ptr<engine::Material> material = engine::Material::FromJson(*operation.Result, name);
        if (material == nullptr) {
            return;
        }
        if (Level::GroundController* target = ground.Get()) {
            target->ChangeMaterial(material);
        }
        if (engine::MeshRenderer* renderer = plate.Get()) {
            renderer->SetMaterial(material);
        }
        // On the first showing the record's own copy may not have arrived yet; this one is the same material.
        ShowMaterialOn(image.Get(), material);
    });
}

void SkinPreview::ShowMaterialOn(engine::Image* image, const std::shared_ptr<engine::Material>& material)
{
    if (image != nullptr && material != nullptr) {
        image->color = material->color;
        // A style with a picture shows it, tinted by its colour; one without shows its colour alone.
        image->sprite = material->texture;
        image->SetPicture(nullptr);
    }
}

} // namespace Game::UI::Hud
