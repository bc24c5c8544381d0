// The shop's record of one figure skin or one ground style, and whether the player owns it.
#pragma once

#include "game/config/GroundConfig.hpp"
#include "game/config/PlayerConfig.hpp"
#include "game/config/PrefabInfo.hpp"
#include "game/core/observer/Observable.hpp"

#include <engine/render/Material.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Game::Domain {
class GameModel;
}

namespace Game::Level {

class PlayerModel : public ::Core::Observable {
public:
    int Index = 0;
    bool AvailableByDefault = false;
    std::string Label;
    std::string Icon;
    int Price = 0;
    std::vector<Config::PrefabInfo> PrefabInfos;
    int MeshesPresentationIndex = 0;
    std::shared_ptr<engine::Material> material;
    std::string materialName;
    bool IsBeenBought = false;
    bool IsClicked = false;
    bool IsSelected = false;

    // A skin record.
    PlayerModel(const Config::PlayerConfig& config, const Domain::GameModel& gameModel);
    // A ground style record; its material arrives in a later frame, or never when the key does not resolve.
    PlayerModel(const Config::GroundConfig& config, const Domain::GameModel& gameModel);

    void UpdateModel(const Domain::GameModel& gameModel);
    void UpdateGroundModel(const Domain::GameModel& gameModel);

private:
    void LoadGroundMaterial();
};

} // namespace Game::Level
