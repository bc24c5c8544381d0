/*
 * Animates one pooled coin through two chained tweens, scale and then move, and fires its landing
 * action at the end. SetCoinInfo has to come before PlayAnimation, since a reset coin has no
 * action to run.
 */
#include "game/ui/hud/common/CoinItem.hpp"

#include <engine/core/Node.hpp>
#include <engine/tween/TweenManager.hpp>

#include <utility>

namespace Game::UI::Hud {

void CoinItem::SetCoinInfo(bool finished, std::function<void()> action)
{
    isAllFinished = finished;
    aniCompleteAction = std::move(action);
}

void CoinItem::PlayAnimation(const glm::vec3& endPos, float firstDuration, float secondDuration)
{
    engine::TweenManager* tweens = &engine::TweenManager::Require();
    engine::NodeHandle node = GetNode().GetHandle();
    engine::Handle<engine::Component> self = GetHandle();
    // The callbacks hold handles and not this, because the coin can be destroyed while a tween
    // runs.
    tweens->Scale(node, glm::vec3(1.0f), firstDuration).OnComplete([node, self, endPos, secondDuration] {
        // Looked up again, as the manager may have gone during the first tween.
        engine::TweenManager* manager = engine::TweenManager::Current();
        if (manager == nullptr || self.Get() == nullptr) {
            return;
        }
        manager->Move(node, endPos, secondDuration).OnComplete([self] {
            if (auto* coin = dynamic_cast<CoinItem*>(self.Get())) {
                coin->Land();
            }
        });
    });
}

void CoinItem::Land()
{
    // A copy: the action returns the coin to the pool, which clears it.
    std::function<void()> action = std::move(aniCompleteAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    aniCompleteAction = nullptr;
    if (action) {
        action();
    }
}

void CoinItem::PoolReset()
{
    GetNode().SetActive(false);
    aniCompleteAction = nullptr;
}

} // namespace Game::UI::Hud
