// The notice strip that lies over every screen: one short line at a time, gone after a few seconds or when tapped.
// A tap on the strip is taken by it (it does not fall through to the board below); every other tap goes on to
// whatever is under it, open panels included.
#pragma once

#include "game/managers/INoticeStrip.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/ui/IPointerClickHandler.hpp>

#include <string>

namespace Game::Components {
class NoticeTip;
}

namespace Game::UI {

class PlayerNoticeView final : public engine::Component,
                               public engine::IPointerClickHandler,
                               public Managers::INoticeStrip {
public:
    // Set in the scene: the strip, a child of this node that starts hidden.
    engine::Handle<Components::NoticeTip> tip;
    // Real-time seconds a line stays on screen.
    float ShowSeconds = 4.0f;

    // Puts the line on screen now, for a fresh ShowSeconds.
    void Show(const std::string& line) override;
    void Hide();
    bool IsShowing() const override;
    // The line on screen, or an empty string.
    const std::string& Line() const override;

    void OnPointerClick(const engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    std::string _line;
    double _closeTime = 0.0;
};

} // namespace Game::UI
