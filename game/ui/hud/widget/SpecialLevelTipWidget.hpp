// The win, abandon and time-out panel of the timed challenge; its behaviour comes with the challenge work.
#pragma once

#include <engine/core/Component.hpp>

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
    engine::Node* m_EmojiObj_Start = nullptr;
    engine::Node* m_EmojiObj_Cry = nullptr;
    engine::Node* m_EmojiObj_Beg = nullptr;
};

} // namespace Game::UI::Hud
