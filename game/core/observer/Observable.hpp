// Base of the observable models: notifies its observers at once when it has changed.
#pragma once

#include "game/core/observer/IObservable.hpp"
#include "game/core/observer/IObserver.hpp"

#include <engine/core/Object.hpp>

#include <memory>
#include <vector>

namespace Core {

// Observers are not owned; an observer must remove itself before it goes away.
class Observable : public engine::Object, public IObservable {
public:
    Observable() = default;
    // A copy starts without observers: they watch the original.
    Observable(const Observable& other);
    Observable& operator=(const Observable& other);

    void SetChanged() override;
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;

    bool IsChanged() const { return _isChanged; }
    void Commit() { _isChanged = false; }
    void SetChangedAndCommit();
    void Clear();

    int ObserverCount() const { return _count; }
    // Expires when this object is destroyed: lets an observer that may outlive it check before unsubscribing.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

protected:
    virtual void OnObserversChanged(int count);

private:
    std::vector<IObserver*> _observers;
    int _count = 0;
    bool _isChanged = false;
    std::shared_ptr<const void> _lifetime = std::make_shared<char>(0);
};

} // namespace Core
