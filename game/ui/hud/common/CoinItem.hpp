// One flying coin of a coin flight; lives in the coin pool between flights.
#pragma once

#include "game/pool/IPoolElement.hpp"

#include <engine/core/Component.hpp>

#include <glm/vec3.hpp>

#include <functional>

namespace Game::UI::Hud {

class CoinItem : public engine::Component, public IPoolElement {
public:
    void SetCoinInfo(bool finished, std::function<void()> action);

    // Grows to full size in firstDuration, then flies to endPos (world) in secondDuration and runs
    // aniCompleteAction; nothing runs if the coin is destroyed on the way.
    void PlayAnimation(const glm::vec3& endPos, float firstDuration, float secondDuration);

    // Back in the pool: hidden, and the landing action of the last flight dropped.
    void PoolReset() override;

    // Run when the coin lands.
    std::function<void()> aniCompleteAction;
    // This is the last coin of its burst.
    bool isAllFinished = false;

private:
    void Land();
};

} // namespace Game::UI::Hud
