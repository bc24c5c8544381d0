/*
 * Loads a figure's model, swaps it in for the previous one, and keeps a hidden figure's kind out
 * of sight until it is revealed. SetPrefab does the swap and, while the role is Question,
 * deactivates the new model and starts ShowQuestionModel; ResetMaterial later undoes both. Either
 * load can outlast the figure, so the code after a co_await works through a pointer fetched again
 * from the handle, not through `this`. _oldMaterial links SetMaterial, which sets the replaced
 * material aside, with ResetMaterial, which puts it back.
 */
#include "game/level/PlayerView.hpp"

#include "game/config/AccessiblePalette.hpp"
#include "game/domain/AccessibilitySettings.hpp"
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
    // The old model has not been touched yet, so leaving here keeps the figure's present look.
    if (!operation.Succeeded || view == nullptr || view->IsDestroyPending()) {
        co_return;
    }
    engine::World& world = view->GetNode().GetWorld();
    if (engine::Node* old = view->_prefab.Get()) {
        world.Destroy(old);
    }
    // Emptied before the spawn, so a template that yields no node leaves the figure without a
    // model instead of with a handle to the destroyed one.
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
    // The palette goes on before any question material does, so the material SetMaterial sets
    // aside is the coloured copy and a reveal keeps the palette colour.
    if (Domain::AccessibilitySettings::ColourVisionPalette()) {
        view->WearPaletteColour(*instance);
    }
    // A fresh instance wears its own material: nothing of the previous one is to be restored.
    view->_oldMaterial = nullptr;
    if (view->_playerEnum == PlayerEnum::Question) {
        // The kind's model is spawned even though it stays hidden: ResetMaterial then only has to
        // activate it, and ShowQuestionModel can fall back on it.
        instance->SetActive(false);
        view->ShowQuestionModel(std::move(material));
    }
}

engine::Task<void> PlayerView::ShowQuestionModel(std::shared_ptr<engine::Material> fallback)
{
    const engine::Handle<PlayerView> self(this);
    // The question model is the same in every skin, so one that is already standing survives a
    // skin change.
    if (_questionPrefab.IsValid()) {
        co_return;
    }
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        throw std::logic_error("PlayerView.ShowQuestionModel: no asset loader is running");
    }
    const engine::AssetOperation<engine::NodeTemplate> operation =
        co_await loader->LoadAssetAsync<engine::NodeTemplate>(std::string(QuestionModelAddress));
    PlayerView* view = self.Get();
    // The role is checked again because ResetMaterial may have run during the load; a question
    // model spawned now would cover a revealed figure.
    if (view == nullptr || view->IsDestroyPending() || view->_playerEnum != PlayerEnum::Question) {
        co_return;
    }
    engine::Node* kindModel = view->_prefab.Get();
    // Two skin changes in a row both ask; the first arrival stays.
    if (view->_questionPrefab.IsValid()) {
        co_return;
    }
    engine::Node* instance =
        operation.Succeeded ? operation.Result->SpawnOne(view->GetNode().GetWorld(), view->_transform.Get()) : nullptr;
    if (instance == nullptr) {
        // The load has logged its failure; the older look (the kind's model in the question material) will do.
        if (kindModel != nullptr) {
            kindModel->SetActive(true);
            // SetMaterial stores the skin's material for the reveal. _questionPrefab stays empty,
            // so the next SetPrefab tries the question model again.
            view->SetMaterial(fallback);
        }
        co_return;
    }
    instance->SetLocalScale(glm::vec3(1.0f));
    instance->SetLocalPosition(glm::vec3(0.0f));
    instance->SetLocalEulerAngles(glm::vec3(0.0f));
    view->_questionPrefab = instance->GetHandle();
}

void PlayerView::WearPaletteColour(engine::Node& model) const
{
    auto* renderer = model.GetComponent<engine::MeshRenderer>();
    const std::optional<glm::vec3> colour = Config::AccessiblePalette::ColourOf(ID());
    // A kind without a palette colour keeps its skin's look.
    if (renderer == nullptr || renderer->GetMaterial() == nullptr || !colour) {
        return;
    }
    // The skin's shading, texture and see-through stay; only the colour is the palette's.
    auto material = std::make_shared<engine::Material>(*renderer->GetMaterial());
    material->color = glm::vec4(*colour, material->color.a);
    renderer->SetMaterial(std::move(material));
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
        // With skin material A and question material Q, the first call stores A; a second call
        // with Q finds Q already worn and leaves A stored.
        _oldMaterial = renderer->GetMaterial();
    }
    renderer->SetMaterial(material);
}

void PlayerView::ResetMaterial()
{
    engine::Node* prefab = _prefab.Get();
    auto* renderer = prefab != nullptr ? prefab->GetComponent<engine::MeshRenderer>() : nullptr;
    // Leaving before the role changes keeps the figure a question one, so a model that arrives
    // later is still hidden by SetPrefab.
    if (renderer == nullptr) {
        return;
    }
    if (engine::Node* question = _questionPrefab.Get()) {
        question->GetWorld().Destroy(question);
    }
    _questionPrefab = {};
    prefab->SetActive(true);
    // Null when the question model stood in for the kind's model, whose own material was then
    // never replaced.
    if (_oldMaterial != nullptr) {
        renderer->SetMaterial(_oldMaterial);
    }
    // From here SetPrefab shows new models openly, and a question load still running gives up at
    // its role check.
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
