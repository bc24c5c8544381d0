/*
 * Launches a burst of pooled coins as a coroutine, one per physics step, and reports its end
 * through one shared callback. Each coin carries a landing action that puts it back in the pool,
 * and the last coin's action also runs the callback.
 */
#include "game/ui/hud/common/CoinFlight.hpp"

#include "game/domain/AccessibilitySettings.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/ui/PoolManager.hpp"
#include "game/ui/hud/common/CoinItem.hpp"

#include <engine/base/Random.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/task/Awaitables.hpp>

#include <memory>
#include <utility>

namespace Game::UI::Hud {

engine::Task<void> CoinFlight::Play(glm::vec3 startPos, glm::vec3 endPos, int length, std::function<void()> onComplete)
{
    // Shared by the landing actions, since coins can still be flying after this coroutine has
    // launched the last one and ended.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    // Reduced motion: no flight, the coins are where they go at once.
    if (Domain::AccessibilitySettings::DurationScale() == 0.0f) {
        if (*done) {
            (*done)();
        }
        co_return;
    }
    for (int i = 0; i < length; ++i) {
        const bool last = i == length - 1;
        Managers::PoolManager* pools = Managers::PoolManager::Instance();
        Managers::PoolManager::CoinPoolType* pool = pools != nullptr ? pools->CoinPool() : nullptr;
        CoinItem* coin = pool != nullptr ? pool->Pop() : nullptr;
        if (coin == nullptr) {
            // A missing coin is skipped without waiting a step. If it is the last one, completion
            // runs now, even while earlier coins are still flying.
            if (last && *done) {
                (*done)();
            }
            continue;
        }
        engine::Node& node = coin->GetNode();
        node.SetActive(true);
        node.SetLocalScale(glm::vec3(0.0f));
        node.SetPosition(startPos + glm::vec3(static_cast<float>(engine::Random::Range(-30, 30)),
                                              static_cast<float>(engine::Random::Range(-30, 30)), 0.0f));
        // A handle rather than the raw pointer, because the coin may be destroyed before its
        // landing action runs.
        engine::Handle<CoinItem> handle(coin);
        coin->SetCoinInfo(last, [handle, done] {
            CoinItem* landed = handle.Get();
            if (landed == nullptr) {
                return;
            }
            // Read before the push, after which the coin belongs to the pool again.
            const bool finished = landed->isAllFinished;
            if (Managers::PoolManager* manager = Managers::PoolManager::Instance();
                manager != nullptr && manager->CoinPool() != nullptr) {
                manager->CoinPool()->Push(landed);
            }
            if (finished && *done) {
                (*done)();
            }
            if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
                audio->PlayAudio("additional_item", false, true);
            }
        });
        coin->PlayAnimation(endPos, 0.5f, 0.5f);
        co_await engine::NextPhysicsStep();
    }
}

} // namespace Game::UI::Hud
