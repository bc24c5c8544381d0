/*
 * Arms a coin with its landing action and last-of-burst mark, and hides and disarms it on reset.
 */
#include "ui/hud/CoinItem.hpp"

#include <utility>

namespace Game::UI::Hud {

void CoinItem::SetCoinInfo(bool finished, std::function<void()> action)
{
    isAllFinished = finished;
    aniCompleteAction = std::move(action);
}

void CoinItem::PoolReset()
{
    GetNode().SetActive(false);
    aniCompleteAction = nullptr;
}

} // namespace Game::UI::Hud
