/*
 * Builds a shop record from the config of a skin or a ground style and asks GameModel whether it
 * has been bought. A ground record also starts a material load, whose result reaches the record
 * through a callback.
 */
#include "game/level/PlayerModel.hpp"

#include "game/domain/GameModel.hpp"

#include <engine/asset/AssetLoader.hpp>

#include <nlohmann/json.hpp>

namespace Game::Level {

PlayerModel::PlayerModel(const Config::PlayerConfig& config, const Domain::GameModel& gameModel)
    : Index(config.Index), AvailableByDefault(config.AvailableByDefault), Label(config.Label), Icon(config.Icon),
      Price(config.Price), PrefabInfos(config.PrefabInfos)
{
    const int count = static_cast<int>(PrefabInfos.size());
    // An index past the end moves to the last entry, so 5 with three prefabs becomes 2. An empty
    // list leaves a negative index, since there is no entry to point to.
    MeshesPresentationIndex = config.PrefabsPresentationIndex < count ? config.PrefabsPresentationIndex : count - 1;
    // A negative index from the file would make the shop read before the list.
    if (MeshesPresentationIndex < 0 && count > 0) {
        MeshesPresentationIndex = 0;
    }
    UpdateModel(gameModel);
}

PlayerModel::PlayerModel(const Config::GroundConfig& config, const Domain::GameModel& gameModel)
    : Index(config.Index), AvailableByDefault(config.AvailableByDefault), Label(config.Label), Icon(config.Icon),
      materialName(config.MaterialName)
{
    LoadGroundMaterial();
    UpdateGroundModel(gameModel);
}

void PlayerModel::UpdateModel(const Domain::GameModel&)
{
    IsBeenBought = Domain::GameModel::LoadIsPlayerBeenBought(Index, AvailableByDefault);
}

void PlayerModel::UpdateGroundModel(const Domain::GameModel&)
{
    IsBeenBought = Domain::GameModel::LoadIsPlayerGroundBeenBought(Index, AvailableByDefault);
}

void PlayerModel::LoadGroundMaterial()
{
    engine::AssetLoader* loader = &engine::AssetLoader::Require();
    // The record may be gone when the load completes.
    std::weak_ptr<const void> alive = Lifetime();
    // The callback tests alive before it touches any member, because this may point to a destroyed
    // record by then. A failed load, or JSON that yields no material, leaves the material pointer
    // as it was.
    loader->LoadAsset<nlohmann::json>(
        materialName, [this, alive, name = materialName](const engine::AssetOperation<nlohmann::json>& operation) {
            if (alive.expired() || !operation.Succeeded) {
                return;
            }
            if (auto loaded = engine::Material::FromJson(*operation.Result, name)) {
                material = std::move(loaded);
            }
        });
}

} // namespace Game::Level
