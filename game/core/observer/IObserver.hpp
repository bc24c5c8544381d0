// Told when an observed model has changed.
#pragma once

namespace Core {

class IObservable;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(IObservable* observable) = 0;
};

} // namespace Core
