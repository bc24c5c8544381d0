// A panel view that observes one model and redraws when it changes.
#pragma once

#include "game/core/observer/IObservable.hpp"
#include "game/core/observer/IObserver.hpp"
#include "game/ui/hud/core/BaseHud.hpp"

#include <memory>

namespace Game::UI::Hud {

// T is an observable model (derives Core::Observable).
template <typename T> class BaseHudWithModel : public BaseHud, public ::Core::IObserver {
public:
    T* Model() const { return _model; }

    // Stops observing the old model, then observes the new one and redraws from it at once.
    void SetModel(T* model)
    {
        StopObserving();
        OnApplyModel(model);
        _model = model;
        if (_model != nullptr) {
            _modelLifetime = _model->Lifetime();
            _model->AddObserver(this);
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(::Core::IObservable* observable) override
    {
        if (T* typed = dynamic_cast<T*>(observable)) {
            OnModelChanged(typed);
        } else {
            OnModelChanged(_model);
        }
    }

protected:
    virtual void OnModelChanged(T* model) = 0;
    virtual void OnApplyModel(T*) {}

    // A destroyed view must not stay among the model's observers; overrides call this.
    void OnDestroy() override
    {
        StopObserving();
        _model = nullptr;
    }

    T* _model = nullptr;

private:
    // A model that is already gone has no observer list left to leave.
    void StopObserving()
    {
        if (_model != nullptr && !_modelLifetime.expired()) {
            _model->RemoveObserver(this);
        }
        _modelLifetime.reset();
    }

    std::weak_ptr<const void> _modelLifetime;
};

} // namespace Game::UI::Hud
