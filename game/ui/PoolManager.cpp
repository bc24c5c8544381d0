/*
 * Finds or creates the coin manager and gives its pool a way to make coins. Instance answers from
 * a handle kept in the engine context, and otherwise searches the world before creating a host
 * node. Start builds the pool around CreateCoin and may begin loading the template; until that
 * load succeeds, CreateCoin returns nullptr.
 */
#include "game/ui/PoolManager.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineContext.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>

namespace Game::Managers {

engine::Handle<PoolManager>& PoolManager::Recorded()
{
    struct Slot {
        engine::Handle<PoolManager> handle;
    };
    return engine::EngineContext::Current().Get<Slot>().handle;
}

PoolManager* PoolManager::Instance()
{
    // Once the recorded manager is gone, the lookup below runs again and replaces the record.
    if (PoolManager* recorded = Recorded().Get()) {
        return recorded;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    PoolManager* manager = world->FindObjectOfType<PoolManager>();
    if (manager == nullptr) {
        engine::Node* host = world->CreateNode("HostManager");
        world->DontDestroyOnLoad(host);
        manager = host->AddComponent<PoolManager>();
    }
    Recorded() = engine::Handle<PoolManager>(manager);
    return manager;
}

void PoolManager::Start()
{
    // A pool handed in through SetCoinPool before Start is kept.
    if (!_coinPool) {
        _coinPool = std::make_shared<CoinPoolType>([this] { return CreateCoin(); });
    }
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (!coinPrefab && !coinPrefabAddress.Empty() && loader != nullptr) {
        // The load may end after this component is destroyed, so the callback checks a handle
        // instead of capturing this.
        engine::Handle<PoolManager> self(this);
        loader->LoadAsset<engine::NodeTemplate>(
            coinPrefabAddress.address, [self](const engine::AssetOperation<engine::NodeTemplate>& operation) {
                if (PoolManager* manager = self.Get(); manager != nullptr && operation.Succeeded) {
                    manager->coinPrefab = operation.Result;
                }
            });
    }
}

UI::Hud::CoinItem* PoolManager::CreateCoin()
{
    engine::Node* root = coinRoot.Get();
    if (!coinPrefab || root == nullptr) {
        return nullptr;
    }
    engine::Node* node = coinPrefab->SpawnOne(GetNode().GetWorld(), root);
    if (node == nullptr) {
        return nullptr;
    }
    auto* coin = node->GetComponent<UI::Hud::CoinItem>();
    if (coin == nullptr) {
        engine::EngineLog::Error("PoolManager: the coin template " + coinPrefab->File() + " has no CoinItem");
        // The caller gets only nullptr and could not remove the unusable copy itself.
        GetNode().GetWorld().Destroy(node);
    }
    return coin;
}

} // namespace Game::Managers
