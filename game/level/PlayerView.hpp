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
#include <string_view>

namespace Game::Level {

class PlayerView final : public engine::Component {
public:
    // The model every hidden figure shows in every skin, so a hidden figure never tells its kind by its shape.
    static constexpr std::string_view QuestionModelAddress = "QuestionFigure";

    // Serialised fields.
    PlayerID _playerID = PlayerID::A;
    engine::NodeHandle _transform;
    PlayerEnum _playerEnum = PlayerEnum::Normal;
    engine::Handle<engine::Animator> _playerAnim;

    int ID() const { return static_cast<int>(_playerID); }
    PlayerEnum Enum() const { return _playerEnum; }
    const std::shared_ptr<engine::Material>& Material() const { return _oldMaterial; }
    // The spawned model instance of the kind, or nullptr; hidden while the figure is a hidden (question) one.
    engine::Node* Prefab() const { return _prefab.Get(); }
    // The question model shown in the kind's place while the figure is hidden, or nullptr.
    engine::Node* QuestionPrefab() const { return _questionPrefab.Get(); }

    static float ModelHeight() { return s_modelHeight; }
    static void SetModelHeight(float height) { s_modelHeight = height; }

    // Loads the model by address and shows it in a later frame; a failed load keeps the current model. Without
    // prefabInfo the model stands turned 10 degrees. A question figure keeps the kind's model hidden and shows the
    // shared question model instead; only if that cannot load does the kind's model show with `material` on.
    engine::Task<void> SetPrefab(std::string prefabName, std::optional<Config::PrefabInfo> prefabInfo,
                                 std::shared_ptr<engine::Material> material);
    // Acts on the kind model's root renderer only, and does nothing while no model is shown.
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
    // The reveal: the question model goes, the kind's model shows with its skin's material, the role is Normal.
    // Nothing happens while the kind's model has not arrived.
    void ResetMaterial();

    void PlayerIdleAnim();
    void PlayerShakeAnim();
    // The landing reaction at the end of a move.
    void MoveCompleteHanele();

private:
    engine::Task<void> ShowQuestionModel(std::shared_ptr<engine::Material> fallback);
    // With the colour-vision palette on, a fresh model wears its kind's palette colour.
    void WearPaletteColour(engine::Node& model) const;

    engine::NodeHandle _prefab;
    engine::NodeHandle _questionPrefab;
    std::shared_ptr<engine::Material> _oldMaterial;

    static inline float s_modelHeight = 0.36f;
};

} // namespace Game::Level
