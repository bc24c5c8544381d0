// The "no way forward" notice of the gameplay HUD: when the board is proven stuck (no legal move at all, or the
// solver's proof that it cannot be solved) a small panel offers the ways out the player has: step back (with its
// count or video marker), add pillar where the spare column can still grow and help, reset. It closes on a tap and
// does not come back for the same board.
#pragma once

#include <engine/core/Handle.hpp>
#include <engine/core/Rect.hpp>

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Node;
}

namespace Game::Level {
class LevelView;
}

namespace Game::UI::Hud {

class GamePlayHudView;
class NoWayForwardWidget;

class NoWayForwardFlow {
public:
    static constexpr std::string_view WidgetAddress = "NoWayForwardNotice";
    static constexpr std::string_view BlockerName = "noWayForwardBlocker";

    struct Offers {
        bool stepBack = false;
        bool addPillar = false;
        bool reset = false;
    };

    explicit NoWayForwardFlow(GamePlayHudView& view);
    ~NoWayForwardFlow();
    NoWayForwardFlow(const NoWayForwardFlow&) = delete;
    NoWayForwardFlow& operator=(const NoWayForwardFlow&) = delete;

    void Show();
    void Hide();
    // Every frame: opens the notice for a newly stuck board, closes it on a tap or when the board changed.
    void Tick(Level::LevelView* board);

    bool IsOpen() const { return _open; }
    const Offers& CurrentOffers() const { return _offers; }
    NoWayForwardWidget* Widget() const;
    // Screen rectangles (pixels, origin bottom-left) of the open panel and of the columns it keeps clear of.
    const engine::Rect& PanelRect() const { return _panelRect; }
    const engine::Rect& BoardRect() const { return _boardRect; }
    // Every column of the board from its foot to above a full column, in screen pixels.
    static engine::Rect BoardScreenRect(const Level::LevelView& board);

    void OnStepBackClick();
    void OnAddPillarClick();
    void OnResetClick();
    void OnCloseClick();

private:
    // The node the notice stands in, over the panel's modal layer (made on first use).
    engine::Node& Blocker();
    void Bind(NoWayForwardWidget& widget);
    void Unbind();
    void Open(Level::LevelView* board);
    void Close();
    void Place(const Level::LevelView& board);

    GamePlayHudView& _view;
    std::shared_ptr<engine::Handle<NoWayForwardWidget>> _loaded;
    engine::Handle<NoWayForwardWidget> _widget;
    bool _bound = false;
    bool _open = false;
    bool _armed = false;
    std::uint64_t _openKey = 0;
    Offers _offers;
    std::optional<glm::vec3> _home;
    engine::Rect _panelRect;
    engine::Rect _boardRect;
};

} // namespace Game::UI::Hud
