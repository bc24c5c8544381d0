// Panel logic bound to a view for one showing; Mediator<> is the untyped base, Mediator<View> the typed one.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/ui/hud/core/BaseHud.hpp"

#include <engine/core/Handle.hpp>
#include <engine/core/Object.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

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

    // Expires when the current showing ends (hidden, unbound or destroyed). A callback that can outlive the
    // showing (a video's answer, a load, a coin flight, a tween, a timer) checks it before it touches the view
    // or the panel's state: the mediator may live on for the rest of the frame with no view bound.
    std::weak_ptr<const int> ShowingToken() const { return _showing; }
    bool IsShowing() const { return _showing != nullptr; }

    // Wraps fn so that it runs only while the showing it was made in lasts.
    template <class F> auto WhileShown(F fn) const
    {
        return [token = ShowingToken(), fn = std::move(fn)](auto&&... args) {
            if (!token.expired()) {
                fn(std::forward<decltype(args)>(args)...);
            }
        };
    }

protected:
    void BeginShowing() { _showing = std::make_shared<const int>(0); }
    void EndShowing() { _showing.reset(); }

private:
    std::shared_ptr<const int> _showing;
};

template <typename View> class Mediator<View> : public Mediator<> {
public:
    using ViewClass = View;
    std::type_index ViewType() const override { return std::type_index(typeid(View)); }
    View* GetView() const { return _view; }

    void Mediate(Game::UI::Hud::BaseHud* view) override
    {
        View* typed = dynamic_cast<View*>(view);
        if (view != nullptr && typed == nullptr) {
            throw std::invalid_argument("Mediator: the view given is not a " + Injection::TypeName(typeid(View)));
        }
        _view = typed;
        _viewHandle = engine::Handle<View>(typed);
    }

    void Unmediate() override
    {
        EndShowing();
        _view = nullptr;
        _viewHandle = {};
    }

    void InternalShow() override
    {
        RequireView();
        BeginShowing();
        _view->SetIsActive(true);
        Show();
    }

    void InternalHide() override
    {
        RequireView();
        EndShowing();
        if (_viewHandle.Get() == nullptr) {
            // Torn down with its scene (a state left while the game is destroyed): nothing is left to hide.
            _view = nullptr;
            return;
        }
        _view->SetIsActive(false);
        Hide();
    }

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    View* _view = nullptr;
    // The same view, to tell whether it still exists.
    engine::Handle<View> _viewHandle;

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
