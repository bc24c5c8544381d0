/*
 * Keeps a list of raw observer pointers and calls each live one synchronously when a change is
 * announced. Callbacks may add or remove observers during that loop, so removal only blanks a slot
 * and SetChanged drops the blanks afterwards. _count holds the live observers and differs from the
 * list size while blanks remain.
 */
#include "game/core/observer/Observable.hpp"

#include <algorithm>

namespace Core {

Observable::Observable(const Observable& other)
    : engine::Object(other), IObservable(other), _isChanged(other._isChanged)
{
}

Observable& Observable::operator=(const Observable& other)
{
    // The target's own observers stay subscribed and are not notified.
    _isChanged = other._isChanged;
    return *this;
}

void Observable::SetChanged()
{
    _isChanged = true;
    if (_count == 0) {
        return;
    }
    // Observers appended by a callback wait for the next change; the second bound covers a Clear
    // made inside one.
    const std::size_t n = _observers.size();
    for (std::size_t i = 0; i < n && i < _observers.size(); ++i) {
        if (IObserver* observer = _observers[i]) {
            observer->OnObjectChanged(this);
        }
    }
    if (static_cast<std::size_t>(_count) != _observers.size()) {
        _observers.erase(std::remove(_observers.begin(), _observers.end(), nullptr), _observers.end());
    }
}

void Observable::AddObserver(IObserver* observer)
{
    if (observer == nullptr) {
        return;
    }
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it == _observers.end()) {
        _observers.push_back(observer);
        ++_count;
        OnObserversChanged(_count);
        return;
    }
    // Otherwise re-adding moves the observer last: [A, B] plus A becomes [null, B, A].
    if (_count == 1) {
        return;
    }
    *it = nullptr;
    _observers.push_back(observer);
}

void Observable::RemoveObserver(IObserver* observer)
{
    if (observer == nullptr) {
        return;
    }
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it != _observers.end()) {
        *it = nullptr;
        --_count;
        OnObserversChanged(_count);
    }
}

void Observable::SetChangedAndCommit()
{
    SetChanged();
    _isChanged = false;
}

void Observable::Clear()
{
    _observers.clear();
    _count = 0;
    OnObserversChanged(0);
}

void Observable::OnObserversChanged(int)
{
}

} // namespace Core
