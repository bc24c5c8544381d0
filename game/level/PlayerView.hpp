// One figure: its kind and role from the level template, its model from the selected skin.
#pragma once

#include "game/config/PrefabInfo.hpp"
#include "game/level/PlayerEnum.hpp"
#include "game/level/PlayerID.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/render/Animator.hpp>
#include <engine/render/Material.hpp>
#include <engine/task/Task.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Game::Level {

class PlayerView final : public engine::Component {
public:
    // Serialised fields.
    PlayerID _playerID = PlayerID::A;
    engine::NodeHandle _transform;
    PlayerEnum _playerEnum = PlayerEnum::Normal;
    engine::Handle<engine::Animator> _playerAnim;

    int ID() const { return static_cast<int>(_playerID); }
    PlayerEnum Enum() const { return _playerEnum; }
    const std::shared_ptr<engine::Material>& Material() const { return _oldMaterial; }
    // The spawned model instance, or nullptr.
    engine::Node* Prefab() const { return _prefab.Get(); }

    static float ModelHeight() { return s_modelHeight; }
    static void SetModelHeight(float height) { s_modelHeight = height; }

    // Loads the model by address and shows it in a later frame; a failed load keeps the current model. Without
    // prefabInfo the model stands turned 10 degrees; a question figure then gets `material`.
    engine::Task<void> SetPrefab(std::string prefabName, std::optional<Config::PrefabInfo> prefabInfo,
                                 std::shared_ptr<engine::Material> material);
    // Both act on the model's root renderer only, and do nothing while no model is shown.
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    void ResetMaterial();

    void PlayerIdleAnim();
    void PlayerShakeAnim();
    // The landing reaction at the end of a move.
    void MoveCompleteHanele();

private:
    engine::NodeHandle _prefab;
    std::shared_ptr<engine::Material> _oldMaterial;

    static inline float s_modelHeight = 0.36f;
};

} // namespace Game::Level
