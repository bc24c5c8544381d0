// Told when an observed model has changed.
#pragma once

namespace Core {

class IObservable;

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(IObservable* observable) = 0;
    // Told by an observable that is going away, so a longer-lived observer drops its pointer.
    virtual void OnObservableDestroyed(IObservable*) {}
};

} // namespace Core
