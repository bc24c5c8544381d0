/*
 * Fills a reward card in one of two layouts chosen by the prop type. Money shows the long dot and
 * the coin count and hides the background; other types show the plain dot, their own count and a
 * loaded background. The icon is set for both, and pieces missing from the template are skipped.
 */
#include "game/ui/hud/gameplay/RewardItem.hpp"

#include "game/managers/res/ResManager.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

void RewardItem::ShowReward(std::string_view bg, std::string_view icon, int count, Config::E_PropType propType)
{
    const bool money = propType == Config::E_PropType::Money;
    if (DotObj != nullptr) {
        DotObj->SetActive(!money);
    }
    if (LongDotObj != nullptr) {
        LongDotObj->SetActive(money);
    }
    if (money) {
        if (rewardBg != nullptr) {
            rewardBg->GetNode().SetActive(false);
        }
        if (coinCountText != nullptr) {
            coinCountText->SetText(std::to_string(count));
        }
    } else {
        if (countText != nullptr) {
            countText->SetText(std::to_string(count));
        }
        if (rewardBg != nullptr) {
            Managers::ResManager::Instance().LoadImg(rewardBg, bg);
        }
    }
    if (rewardImg != nullptr) {
        Managers::ResManager::Instance().LoadImg(rewardImg, icon);
    }
}

} // namespace Game::UI::Hud
