// The gift bar of the in-level panel: it fills with solved levels, and a full box opens into reward cards that fly
// to the aids and the coin counter. The subscription's coins fly from here too.
#pragma once

#include <engine/task/Task.hpp>

#include <glm/vec3.hpp>

#include <functional>

namespace Game::UI::Hud {

class GamePlayHudView;

class GamePlayGifts {
public:
    explicit GamePlayGifts(GamePlayHudView& view) : _view(view) {}

    // Loads the reward card template once per view.
    void LoadCardTemplate();
    // Shows the bar's progress, or the ready box when boxes are waiting.
    engine::Task<void> Schedule();
    void OnGiftBtnClick();
    void OnSubscriptionGetRewardBtnClick();

private:
    void OpenGiftBox(glm::vec3 giftPosition);
    void CloseGiftBox(glm::vec3 giftPosition);
    void ShowReward(int index, int count, glm::vec3 firstEndValue, glm::vec3 secondEndValue,
                    std::function<void()> completeAction);

    GamePlayHudView& _view;
    // The box's own scale, kept while it flies out and grows, given back when it closes.
    glm::vec3 _restScale{1.0f};
};

} // namespace Game::UI::Hud
