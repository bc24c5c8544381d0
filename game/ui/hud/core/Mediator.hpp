// Panel logic bound to a view for one showing; Mediator<> is the untyped base, Mediator<View> the typed one.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/ui/hud/core/BaseHud.hpp"

#include <engine/core/Object.hpp>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Game::Core::UI {

template <typename... View> class Mediator;

template <> class Mediator<> : public engine::Object, public Injection::IInjectable {
public:
    // The exact view class this mediator drives.
    virtual std::type_index ViewType() const = 0;
    virtual void Mediate(Game::UI::Hud::BaseHud* view) = 0;
    virtual void Unmediate() = 0;
    virtual void InternalShow() = 0;
    virtual void InternalHide() = 0;

    // Mediators without dependencies need not declare any.
    void DeclareSlots(Injection::SlotList&) const override {}
};

template <typename View> class Mediator<View> : public Mediator<> {
public:
    std::type_index ViewType() const override { return std::type_index(typeid(View)); }
    View* GetView() const { return _view; }

    void Mediate(Game::UI::Hud::BaseHud* view) override
    {
        View* typed = dynamic_cast<View*>(view);
        if (view != nullptr && typed == nullptr) {
            throw std::invalid_argument("Mediator: the view given is not a " + Injection::TypeName(typeid(View)));
        }
        _view = typed;
    }

    void Unmediate() override { _view = nullptr; }

    void InternalShow() override
    {
        RequireView();
        _view->SetIsActive(true);
        Show();
    }

    void InternalHide() override
    {
        RequireView();
        _view->SetIsActive(false);
        Hide();
    }

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    View* _view = nullptr;

private:
    void RequireView() const
    {
        if (_view == nullptr) {
            throw std::logic_error("Mediator: no view of type " + Injection::TypeName(typeid(View)) +
                                   " is bound (is it missing from GameView.Huds?)");
        }
    }
};

} // namespace Game::Core::UI
