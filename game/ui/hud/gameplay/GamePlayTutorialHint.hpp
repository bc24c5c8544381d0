// The tutorial's hint on the in-level panel: a pointer and a caption over the board, one step at a time.
#pragma once

namespace Game::UI::Hud {

class GamePlayHudView;

class GamePlayTutorialHint {
public:
    explicit GamePlayTutorialHint(GamePlayHudView& view) : _view(view) {}

    // A new showing: no hint is up and the first step may show again.
    void Begin();
    // The hint for a tutorial step, when the level on the board has one.
    void Execute(int type);
    void Close();
    bool IsShown() const { return hasGuideFlag; }

    bool hasGuideFlag = false;
    bool allreadyShow = false;

private:
    void ExecuteStep(int type);

    GamePlayHudView& _view;
};

} // namespace Game::UI::Hud
