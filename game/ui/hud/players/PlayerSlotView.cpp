/*
 * Draws one shop item and passes on presses. A change of the item's record reaches OnModelChanged,
 * which redraws the marks and asks for the icon; Update then waits for the picture to arrive. The
 * click listener lives from OnEnable to OnDisable.
 */
#include "game/ui/hud/players/PlayerSlotView.hpp"

#include "game/managers/res/ResManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/core/Node.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>

namespace Game::UI::Hud {

void PlayerSlotView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<PlayerSlotView>("PlayerSlotView")
        .Field("_button", &PlayerSlotView::_button)
        .Field("_icon", &PlayerSlotView::_icon)
        .Field("_highlightedImage", &PlayerSlotView::_highlightedImage)
        .Field("_lockedObj", &PlayerSlotView::_lockedObj);
}

void PlayerSlotView::OnEnable()
{
    if (_button != nullptr) {
        _button->onClick.AddListener(engine::Delegate<void()>::Bind<&PlayerSlotView::OnButtonClick>(this));
    }
}

void PlayerSlotView::OnDisable()
{
    if (_button != nullptr) {
        _button->onClick.RemoveListener(engine::Delegate<void()>::Bind<&PlayerSlotView::OnButtonClick>(this));
    }
}

void PlayerSlotView::OnButtonClick()
{
    // The flag true marks a press by the player; the shop calls its handler with false when it
    // previews the current choice on opening.
    ON_SLOT_CLICK.Invoke(_model, true);
}

void PlayerSlotView::OnModelChanged(Level::PlayerModel* model)
{
    if (model == nullptr) {
        return;
    }
    HudNodes::SetShown(_highlightedImage, model->IsClicked);
    HudNodes::SetShown(_lockedObj, !model->IsBeenBought);
    // Records are notified often, for instance on each change of selection, so an unchanged icon
    // name must not start another load.
    if (_icon != nullptr && model->Icon != _requestedIcon) {
        _requestedIcon = model->Icon;
        _icon->SetPicture(nullptr);
        // Hiding the node also arms Update, which looks for a picture only while the node is
        // inactive.
        _icon->GetNode().SetActive(false);
        Managers::ResManager::Instance().LoadImg(_icon, model->Icon);
    }
}

void PlayerSlotView::Update()
{
    // An image without a picture draws a plain block, so the icon shows only once its picture has arrived.
    if (_icon != nullptr && !_icon->GetNode().ActiveSelf() && _icon->GetPicture() != nullptr) {
        _icon->GetNode().SetActive(true);
    }
}

} // namespace Game::UI::Hud
