// Loads a widget template of the in-level panel once, under its button root, and keeps a handle to the widget.
#pragma once

#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/ui/RectTransform.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Game::UI::Hud::GamePlayWidgetLoad {

inline engine::Node* Parent(GamePlayHudView& view)
{
    return view.BtnRoot() != nullptr ? &view.BtnRoot()->GetNode() : &view.GetNode();
}

// `loaded` gets the widget once it stands under `parent`, a node of the panel (at once when an earlier showing
// left it there). The load may finish after the panel or the parent is gone: it then spawns nothing.
// `startHidden` spawns it switched off.
template <typename Widget>
void Once(GamePlayHudView& view, engine::Node& parent, std::string_view address, std::string_view owner,
          const std::shared_ptr<engine::Handle<Widget>>& loaded, bool startHidden)
{
    if (Widget* existing = parent.GetComponentInChildren<Widget>(true)) {
        *loaded = engine::Handle<Widget>(existing);
        return;
    }
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        engine::EngineLog::Error(std::string(owner) + ": no asset loader is running for " + std::string(address));
        return;
    }
    const engine::Handle<GamePlayHudView> handle(&view);
    const engine::NodeHandle parentHandle(&parent);
    loader->LoadAsset<engine::NodeTemplate>(
        std::string(address), [handle, parentHandle, loaded, owner = std::string(owner),
                               startHidden](const engine::AssetOperation<engine::NodeTemplate>& operation) {
            GamePlayHudView* target = handle.Get();
            engine::Node* under = parentHandle.Get();
            if (!operation.Succeeded || target == nullptr || under == nullptr) {
                return;
            }
            if (Widget* existing = under->GetComponentInChildren<Widget>(true)) {
                *loaded = engine::Handle<Widget>(existing); // an earlier showing's load came first
                return;
            }
            engine::Node* node = operation.Result->SpawnOne(target->GetNode().GetWorld(), under);
            Widget* widget = node != nullptr ? node->GetComponent<Widget>() : nullptr;
            if (widget == nullptr) {
                engine::EngineLog::Error(owner + ": the template " + operation.Result->File() +
                                         " has no widget component of its own");
                return;
            }
            if (startHidden) {
                node->SetActive(false);
            }
            *loaded = engine::Handle<Widget>(widget);
        });
}

} // namespace Game::UI::Hud::GamePlayWidgetLoad
