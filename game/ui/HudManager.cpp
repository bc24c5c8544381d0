/*
 * Opens panels by joining a mediator to the view of its class, and closes them by hiding,
 * unmediating and then parking the mediator. The header's templates refuse a view that FindOpen
 * reports as open, build the mediator and hand it to Open, which injects, binds and shows it.
 * Parked mediators wait in _retired until a render-phase hook clears it, so one that closes its
 * own panel is not destroyed inside its own handler.
 */
#include "game/ui/HudManager.hpp"

#include "game/ui/hud/core/BaseHud.hpp"

#include "game/core/inject/TypeName.hpp"
#include "game/logger/Log.hpp"

#include <engine/base/Assert.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>

namespace Game::Managers {

HudManager::HudManager()
{
    // With no current frame loop no hook is added and _releaseHook keeps -1, which tells the
    // destructor there is nothing to remove.
    if (engine::FrameLoop* loop = engine::FrameLoop::Current()) {
        _releaseHook = loop->AddHook(engine::FramePhase::Render, [this] { _retired.clear(); });
    }
}

HudManager::~HudManager()
{
    // The hook captures this, so it must not outlive the manager.
    if (engine::FrameLoop* loop = engine::FrameLoop::Current(); loop != nullptr && _releaseHook >= 0) {
        loop->RemoveHook(_releaseHook);
    }
}

void HudManager::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&HudManager::_gameView, &HudManager::_injector>();
}

HudManager::BaseMediator* HudManager::FindOpen(std::type_index view) const
{
    if (_openedHud != nullptr && _openedHud->ViewType() == view) {
        return _openedHud.get();
    }
    for (const auto& open : _additionalHuds) {
        if (open->ViewType() == view) {
            return open.get();
        }
    }
    return nullptr;
}

void HudManager::RefuseSecondOpening(const BaseMediator& open)
{
    // Two mediators on one view would both drive it, and the older one's listeners outlive its showing.
    Log::Error("HudManager: " + Injection::TypeName(open.ViewType()) + " is open already; not opened again");
    GS_ASSERT(false, "a panel is opened while it is open");
}

void HudManager::Open(BaseMediator& mediator)
{
    if (!_injector) {
        throw std::logic_error("HudManager: opening a panel before the manager was injected");
    }
    // Injection comes first, so the mediator's slots are filled before it meets its view and
    // shows.
    _injector->Inject(&mediator);
    UI::Hud::BaseHud* view = nullptr;
    for (UI::Hud::BaseHud* hud : _gameView->AllHuds()) {
        // The exact class: a view of a derived class does not match.
        if (hud != nullptr && std::type_index(typeid(*hud)) == mediator.ViewType()) {
            view = hud;
            break;
        }
    }
    // The view is still nullptr here when no listed view has exactly the mediator's view class.
    mediator.Mediate(view);
    mediator.InternalShow();
}

void HudManager::HideSingle()
{
    if (!_openedHud) {
        return;
    }
    std::shared_ptr<BaseMediator> mediator = _openedHud;
    mediator->InternalHide();
    mediator->Unmediate();
    // Hiding may run code that puts another panel in _openedHud; only this mediator's own entry is
    // cleared.
    if (_openedHud == mediator) {
        _openedHud.reset();
    }
    Retire(std::move(mediator));
}

void HudManager::RemoveAdditional(BaseMediator* mediator)
{
    auto it = std::find_if(_additionalHuds.begin(), _additionalHuds.end(),
                           [mediator](const std::shared_ptr<BaseMediator>& open) { return open.get() == mediator; });
    if (it != _additionalHuds.end()) {
        _additionalHuds.erase(it);
    }
}

void HudManager::Forget(BaseMediator* mediator)
{
    auto it = std::find_if(_additionalHuds.begin(), _additionalHuds.end(),
                           [mediator](const std::shared_ptr<BaseMediator>& open) { return open.get() == mediator; });
    // A mediator that is not in the additional list, such as the single panel's, is left alone.
    if (it == _additionalHuds.end()) {
        return;
    }
    // The caller is usually the mediator itself, still inside its own handler.
    std::shared_ptr<BaseMediator> kept = *it;
    _additionalHuds.erase(it);
    Retire(std::move(kept));
}

void HudManager::Retire(std::shared_ptr<BaseMediator> mediator)
{
    _retired.push_back(std::move(mediator));
}

} // namespace Game::Managers
