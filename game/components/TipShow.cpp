#include "game/components/TipShow.hpp"

#include <engine/core/Node.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>

namespace Game::Components {

namespace {

// Real time: the tip closes on time whatever the game's time scale.
float Now()
{
    return static_cast<float>(engine::Clock::Current().RealtimeSinceStartup());
}

} // namespace

void TipShow::OnEnable()
{
    if (m_ShowTip) {
        return;
    }
    m_ShowTip = true;
    m_CloseTime = Now() + ShowTimer;
}

void TipShow::Update()
{
    if (m_ShowTip && Now() >= m_CloseTime) {
        m_ShowTip = false;
        GetNode().SetActive(false);
    } else if (engine::FrameLoop* loop = engine::FrameLoop::Current(); m_ShowTip && loop != nullptr) {
        loop->WakeAt(m_CloseTime);
    }
}

} // namespace Game::Components
