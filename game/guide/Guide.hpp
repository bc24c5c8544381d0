// The first level's scripted move: a hand points at two columns and the overlay button performs the taps.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/task/Task.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>

#include "game/level/ColumnController.hpp"

#include <string>

namespace Game {

namespace UI {
class GameView;
}

class Guide final : public engine::Component {
public:
    static constexpr int MAXNUM = 8;
    static constexpr float MAXDOTIME = 30.0f;
    static constexpr int FinishedNum = 9999;

    // Serialised fields, set in the level template.
    engine::NodeHandle Canvas;
    engine::Handle<engine::Image> GuideIcon;
    Level::ColumnController* Collum1 = nullptr;
    Level::ColumnController* Collum2 = nullptr;
    engine::NodeHandle CollumTagetTran1;
    engine::NodeHandle CollumTagetTran2;
    engine::NodeHandle btn;
    engine::Handle<engine::Text> tipText;

    int currentNum = 0;
    float curUsedTime = 0.0f;
    bool startCount = false;

    void StartGuide();
    void OnclickBtn();
    void SetGuidePos(engine::Node* tran);
    void ShowTipText(const std::string& str);
    // Hides the overlay for good in this level (also when the level ends with the tutorial unfinished).
    void Finish();
    // A move made by board taps: once it is the tutorial's own move, the overlay closes and the tutorial is done.
    void OnBoardMove(const Level::ColumnController& from, const Level::ColumnController& to);
    // The column the tutorial lifted from, or nullptr.
    Level::ColumnController* PrevColumn() const { return _prevColumn.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Process();
    // Stretches the overlay button over the column's tap box on screen, so a tap anywhere on it is the tutorial's.
    void CoverColumn(Level::ColumnController* column);
    engine::Task<void> TapColumn(Level::ColumnController* column);

    engine::Handle<Level::ColumnController> _prevColumn;
    engine::Handle<engine::Button> _button;
    // What the hand points at and the board framing it was placed in: a new framing (a turn) places it again.
    engine::NodeHandle _pointedAt;
    int _placedFraming = 0;
    // A pop-up or panel over the level (or the video player) is on screen.
    bool Covered();

    engine::Handle<UI::GameView> _gameView;
};

} // namespace Game
