// A callback list that tolerates callbacks being added and removed while it is being invoked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Game::Core {

// T is a callback type that is empty when default-constructed and compares by identity (engine::Delegate).
template <typename T> class BaseOneListener {
public:
    using Callback = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    void Add(const T& callback)
    {
        if (!callback) {
            return;
        }
        auto it = std::find(_list.begin(), _list.end(), callback);
        if (it == _list.end()) {
            _list.push_back(callback);
            ++_count;
            return;
        }
        if (_count == 1) {
            return;
        }
        // Present among others: it moves to the end of the call order.
        *it = T();
        _list.push_back(callback);
    }

    void Remove(const T& callback)
    {
        if (!callback) {
            return;
        }
        auto it = std::find(_list.begin(), _list.end(), callback);
        if (it != _list.end()) {
            *it = T();
            --_count;
        }
    }

    void RemoveAll()
    {
        _list.clear();
        _count = 0;
    }

    bool Contains(const T& callback) const
    {
        return callback && std::find(_list.begin(), _list.end(), callback) != _list.end();
    }

    int Count() const { return _count; }

    // Slots in call order, holes (empty callbacks) included.
    const_iterator begin() const { return _list.begin(); }
    const_iterator end() const { return _list.end(); }
    std::size_t SlotCount() const { return _list.size(); }

protected:
    // Calls every slot present when the pass starts; the list may change under the calls.
    template <typename... Values> void InvokeAll(Values&... values)
    {
        if (_count == 0) {
            return;
        }
        const std::size_t n = _list.size();
        for (std::size_t i = 0; i < n && i < _list.size(); ++i) {
            // A copy: the callee may add to the list and move its storage.
            T callback = _list[i];
            if (callback) {
                callback(values...);
            }
        }
        if (static_cast<std::size_t>(_count) != _list.size()) {
            Compact();
        }
    }

private:
    void Compact()
    {
        _list.erase(std::remove_if(_list.begin(), _list.end(), [](const T& callback) { return !callback; }),
                    _list.end());
    }

    std::vector<T> _list;
    int _count = 0;
};

} // namespace Game::Core
