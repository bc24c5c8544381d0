// A burst of pooled coins flying across a panel; used by every panel that pays coins on screen.
#pragma once

#include <engine/task/Task.hpp>

#include <glm/vec3.hpp>

#include <functional>

namespace Game::UI::Hud {

class CoinFlight {
public:
    // `length` coins from startPos to endPos (world), one launched per physics step; onComplete runs when the last
    // one lands, or at once when the pool has no coin for it.
    static engine::Task<void> Play(glm::vec3 startPos, glm::vec3 endPos, int length, std::function<void()> onComplete);
};

} // namespace Game::UI::Hud
