#include "game/level/PlayerView.hpp"

#include "game/managers/audio/AudioManager.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/MeshRenderer.hpp>


namespace Game::Level {

engine::Task<void> PlayerView::SetPrefab(std::string prefabName, std::optional<Config::PrefabInfo> prefabInfo,
                                         std::shared_ptr<engine::Material> material)
{
    engine::AssetLoader* loader = &engine::AssetLoader::Require();
    // The figure may be destroyed while the load runs: only the handle is trusted afterwards.
    const engine::Handle<PlayerView> self(this);
    const engine::AssetOperation<engine::NodeTemplate> operation =
        co_await loader->LoadAssetAsync<engine::NodeTemplate>(std::move(prefabName));
    PlayerView* view = self.Get();
    if (!operation.Succeeded || view == nullptr || view->IsDestroyPending()) {
        co_return;
    }
    engine::World& world = view->GetNode().GetWorld();
    if (engine::Node* old = view->_prefab.Get()) {
        world.Destroy(old);
    }
    view->_prefab = {};
    engine::Node* parent = view->_transform.Get();
    engine::Node* instance = operation.Result->SpawnOne(world, parent);
    if (instance == nullptr) {
        co_return;
    }
    instance->SetLocalScale(glm::vec3(1.0f));
    instance->SetLocalPosition(glm::vec3(0.0f));
    instance->SetLocalEulerAngles(prefabInfo ? prefabInfo->Rotation : glm::vec3(0.0f, 10.0f, 0.0f));
    view->_prefab = instance->GetHandle();
    if (view->_playerEnum == PlayerEnum::Question) {
        view->SetMaterial(material);
    }
}

void PlayerView::SetMaterial(const std::shared_ptr<engine::Material>& material)
{
    engine::Node* prefab = _prefab.Get();
    auto* renderer = prefab != nullptr ? prefab->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    // Putting the same look on twice must not make it the one a reveal restores.
    if (renderer->GetMaterial() != material) {
        _oldMaterial = renderer->GetMaterial();
    }
    renderer->SetMaterial(material);
}

void PlayerView::ResetMaterial()
{
    engine::Node* prefab = _prefab.Get();
    auto* renderer = prefab != nullptr ? prefab->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    renderer->SetMaterial(_oldMaterial);
    _playerEnum = PlayerEnum::Normal;
}

void PlayerView::PlayerIdleAnim()
{
    if (engine::Animator* animator = _playerAnim.Get()) {
        animator->SetTrigger(engine::Animator::IdleTrigger);
    }
}

void PlayerView::PlayerShakeAnim()
{
    if (engine::Animator* animator = _playerAnim.Get()) {
        animator->SetTrigger(engine::Animator::ShakeTrigger);
    }
}

void PlayerView::MoveCompleteHanele()
{
    PlayerShakeAnim();
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        audio->PlayAudio("item_down_1", false, true);
    }
}

} // namespace Game::Level
