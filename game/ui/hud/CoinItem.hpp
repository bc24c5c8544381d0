// One flying coin of a coin flight; lives in the coin pool between flights.
#pragma once

#include "pool/IPoolElement.hpp"

#include <engine/core/Component.hpp>

#include <functional>

namespace Game::UI::Hud {

class CoinItem : public engine::Component, public IPoolElement {
public:
    void SetCoinInfo(bool finished, std::function<void()> action);

    // Back in the pool: hidden, and the landing action of the last flight dropped.
    void PoolReset() override;

    // Run when the coin lands.
    std::function<void()> aniCompleteAction;
    // This is the last coin of its burst.
    bool isAllFinished = false;
};

} // namespace Game::UI::Hud
