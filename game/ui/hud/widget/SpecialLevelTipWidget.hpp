// The win, abandon and time-out panel of the timed challenge, each variant with its own emoji.
#pragma once

#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

#include <functional>
#include <string>

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class SpecialLevelTipWidget final : public engine::Component {
public:
    const std::string StartEmojiName = "Emoji stars";
    const std::string CryEmojiName = "Emoji cry 02";
    const std::string BegEmojiName = "Emoji beg";

    // The won challenge: take the reward (normalAction) or three times the reward (adAction) of `count` coins.
    void ShowLevelCompleteTip(std::function<void()> normalAction, std::function<void()> adAction, int count);
    // The leave question: stay (cancel and close buttons) or leave the challenge.
    void ShowAbandonTip(std::function<void()> cancleAction, std::function<void()> confirmAction);
    // The time-out: watch a video for more time, or give up.
    void ShowFailTip(std::function<void()> continueAction, std::function<void()> closeFailAction);
    void CloseWidget();

    // Set in the template.
    engine::Node* emojiRoot = nullptr;
    engine::Node* abandonObj = nullptr;
    engine::Node* leaveObj = nullptr;
    engine::Node* failObj = nullptr;
    engine::Button* normalGetRewardBtn = nullptr;
    engine::Button* adGetRewardBtn = nullptr;
    engine::Text* rewardCount = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* abandonBtn = nullptr;
    engine::Button* continueBtn = nullptr;
    engine::Button* closeFailBtn = nullptr;
    engine::Node* coinStartRoot = nullptr;
    bool isShowFailPanel = false;
    std::function<void()> normalBtnClick;
    std::function<void()> adBtnClick;
    std::function<void()> cancelBtnClick;
    std::function<void()> abandonBtnClick;
    std::function<void()> closeFailBtnClick;
    std::function<void()> continueBtnClick;
    // The loaded emoji of the won, time-out and abandon variants; empty until its load arrives.
    engine::NodeHandle m_EmojiObj_Start;
    engine::NodeHandle m_EmojiObj_Cry;
    engine::NodeHandle m_EmojiObj_Beg;

private:
    enum class Variant { Won, Abandon, Fail };

    void BindButtons();
    void SelectVariant(Variant variant);
    void LoadEmoji(Variant variant);
    engine::NodeHandle& EmojiSlot(Variant variant);
    const std::string& EmojiName(Variant variant) const;
    bool& EmojiLoading(Variant variant);

    void OnNormalClick() { PanelButtons::RunCopy(normalBtnClick); }
    void OnAdClick() { PanelButtons::RunCopy(adBtnClick); }
    void OnCancelClick() { PanelButtons::RunCopy(cancelBtnClick); }
    void OnAbandonClick() { PanelButtons::RunCopy(abandonBtnClick); }
    void OnContinueClick() { PanelButtons::RunCopy(continueBtnClick); }
    void OnCloseFailClick() { PanelButtons::RunCopy(closeFailBtnClick); }

    bool _buttonsBound = false;
    bool _startLoading = false;
    bool _cryLoading = false;
    bool _begLoading = false;
};

} // namespace Game::UI::Hud
