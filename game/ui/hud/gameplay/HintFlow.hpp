// The hint aid of the gameplay HUD: a press shows the next move of a shortest solution from the board on screen
// (hands over its source and target columns) and the next tap clears it. Uses are counted under their own
// preference key; with none left a press asks for a rewarded video that refills them.
#pragma once

#include <engine/core/Handle.hpp>

#include <board/Move.hpp>

#include <memory>
#include <string_view>

namespace Game::Level {
class LevelView;
}

namespace Game::UI::Hud {

class GamePlayHudView;
class HintWidget;

class HintFlow {
public:
    static constexpr std::string_view WidgetAddress = "HintWidget";
    static constexpr std::string_view CountKey = "hintCount";

    // What the hint shows now.
    enum class Shown { None, Move, AddPillar, DeadEnd, Pending, Unknown };

    explicit HintFlow(GamePlayHudView& view);
    ~HintFlow();
    HintFlow(const HintFlow&) = delete;
    HintFlow& operator=(const HintFlow&) = delete;

    // Finds or loads the widget (loaded once per view) and listens to its button.
    void Show();
    void Hide();
    // Every frame: binds a widget that has just arrived, clears the hint on the next tap, keeps the hands on
    // their columns.
    void Tick(Level::LevelView* board);

    void OnHintButtonClick();
    void VideoCallback(bool isEnd);

    // Uses left: the saved count, or the configured starting count before the first use.
    int Count() const;
    Shown Current() const { return _shown; }
    solver::Move ShownMove() const { return _move; }
    HintWidget* Widget() const;

    static std::string_view ToString(Shown shown);

private:
    void Bind(HintWidget& widget);
    void Unbind();
    void SetCount(int count);
    void RefreshBadge();
    void Present(Shown shown, std::string_view message, solver::Move move = {});
    void Clear();
    void PlaceHands(Level::LevelView* board);
    void Report(std::string_view evt, int movesLeft) const;

    int StartCount() const;
    int VideoRefill() const;

    GamePlayHudView& _view;
    // Filled by the widget load, which may end after this flow is gone.
    std::shared_ptr<engine::Handle<HintWidget>> _loaded;
    engine::Handle<HintWidget> _widget;
    bool _bound = false;
    Shown _shown = Shown::None;
    solver::Move _move{};
    // A press clears the hint only after the press that showed it has been let go.
    bool _armed = false;
};

} // namespace Game::UI::Hud
