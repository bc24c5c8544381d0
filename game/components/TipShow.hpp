// Hides its own node a fixed real-time period after it was shown.
#pragma once

#include <engine/core/Component.hpp>

namespace Game::Components {

class TipShow : public engine::Component {
public:
    // Set in the scene; seconds.
    float ShowTimer = 2.0f;

    bool IsShowingTip() const { return m_ShowTip; }
    float CloseTime() const { return m_CloseTime; }

protected:
    // A tip disabled early keeps its close time when enabled again, so it may hide at once.
    void OnEnable() override;
    void Update() override;

private:
    float m_CloseTime = 0.0f;
    bool m_ShowTip = false;
};

} // namespace Game::Components
