// The scene component that owns the coin pool and makes new coins from the coin template.
#pragma once

#include "game/pool/Pool.hpp"
#include "game/ui/hud/common/CoinItem.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/reflect/AssetAddress.hpp>

#include <memory>

namespace engine {
class NodeTemplate;
}

namespace Game::Managers {

class PoolManager : public engine::Component {
public:
    using CoinPoolType = Pool<UI::Hud::CoinItem>;

    // The recorded manager, else the first one in the loaded scenes, else a new one on a kept "HostManager" node.
    static PoolManager* Instance();

    CoinPoolType* CoinPool() const { return _coinPool.get(); }
    void SetCoinPool(std::shared_ptr<CoinPoolType> pool) { _coinPool = std::move(pool); }

    // A copy of the coin template under coinRoot, or nullptr without template or root.
    UI::Hud::CoinItem* CreateCoin();

    // Set in the scene.
    std::shared_ptr<const engine::NodeTemplate> coinPrefab;
    // When set and coinPrefab is not, Start loads coinPrefab from this address.
    engine::AssetAddress coinPrefabAddress;
    engine::NodeHandle coinRoot;

protected:
    void Start() override;

private:
    std::shared_ptr<CoinPoolType> _coinPool;
    // The live one of the current run, kept in its engine context.
    static engine::Handle<PoolManager>& Recorded();
};

} // namespace Game::Managers
