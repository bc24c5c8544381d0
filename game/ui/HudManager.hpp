// Opens and closes panels: one single panel at a time and any number of additional ones.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/hud/core/Mediator.hpp"

#include <engine/core/Object.hpp>

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Game::Managers {

class HudManager final : public engine::Object, public Injection::IInjectable {
public:
    using BaseMediator = Core::UI::Mediator<>;

    HudManager();
    ~HudManager() override;
    HudManager(const HudManager&) = delete;
    HudManager& operator=(const HudManager&) = delete;

    // A panel that is open already stays as it is: the call opens nothing (see Refuse).
    template <typename T, typename... Args> T* ShowSingle(Args&&... args)
    {
        static_assert(std::is_base_of_v<BaseMediator, T>, "a panel is opened through its mediator class");
        if (BaseMediator* open = FindOpen(typeid(typename T::ViewClass))) {
            return Refuse<T>(*open);
        }
        HideSingle();
        auto mediator = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        _openedHud = mediator;
        Open(*raw);
        return raw;
    }

    void HideSingle();

    template <typename T, typename... Args> T* ShowAdditional(Args&&... args)
    {
        static_assert(std::is_base_of_v<BaseMediator, T>, "a panel is opened through its mediator class");
        if (BaseMediator* open = FindOpen(typeid(typename T::ViewClass))) {
            return Refuse<T>(*open);
        }
        auto mediator = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        Open(*raw);
        _additionalHuds.push_back(std::move(mediator));
        return raw;
    }

    // Closes every open additional panel whose mediator is a T, the latest first.
    template <typename T> void HideAdditional()
    {
        for (std::size_t i = _additionalHuds.size(); i-- > 0;) {
            if (i >= _additionalHuds.size() || dynamic_cast<T*>(_additionalHuds[i].get()) == nullptr) {
                continue;
            }
            std::shared_ptr<BaseMediator> mediator = _additionalHuds[i];
            mediator->InternalHide();
            mediator->Unmediate();
            RemoveAdditional(mediator.get());
            Retire(std::move(mediator));
        }
    }

    // Drops an additional panel that closed itself without the manager, so the list keeps only open panels.
    void Forget(BaseMediator* mediator);

    BaseMediator* OpenedHud() const { return _openedHud.get(); }
    const std::vector<std::shared_ptr<BaseMediator>>& AdditionalHuds() const { return _additionalHuds; }

    void DeclareSlots(Injection::SlotList& slots) const override;

private:
    // Opening a panel that is open is a fault: it is reported and the open mediator is handed back (nullptr when
    // another mediator class drives that view).
    template <typename T> static T* Refuse(BaseMediator& open)
    {
        RefuseSecondOpening(open);
        return dynamic_cast<T*>(&open);
    }
    // The open mediator, single or additional, of the view; nullptr when that panel is not open.
    BaseMediator* FindOpen(std::type_index view) const;
    static void RefuseSecondOpening(const BaseMediator& open);
    void Open(BaseMediator& mediator);
    void RemoveAdditional(BaseMediator* mediator);
    void Retire(std::shared_ptr<BaseMediator> mediator);

    Injection::Inject<UI::GameView> _gameView;
    Injection::Inject<Injection::Injector> _injector;
    std::shared_ptr<BaseMediator> _openedHud;
    std::vector<std::shared_ptr<BaseMediator>> _additionalHuds;
    // Closed mediators live until the frame's render phase: a mediator often closes its own panel.
    std::vector<std::shared_ptr<BaseMediator>> _retired;
    int _releaseHook = -1;
};

} // namespace Game::Managers
