// A widget's listener list: AddListener, RemoveListener, RemoveAllListeners, Invoke.
#pragma once

#include <engine/core/Delegate.hpp>

#include <cstddef>
#include <vector>

namespace engine {

// Listeners added during Invoke are first called by the next Invoke; listeners removed during Invoke
// are not called if their turn has not come yet. Copying and calling allocate nothing.
template <class... Args> class UiEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(Listener listener)
    {
        if (listener) {
            _listeners.push_back(listener);
        }
    }

    // Removes every registration of that listener.
    void RemoveListener(Listener listener)
    {
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            if (_listeners[i] == listener) {
                Erase(i);
                if (_depth == 0) {
                    --i;
                }
            }
        }
    }

    void RemoveAllListeners()
    {
        if (_depth == 0) {
            _listeners.clear();
            return;
        }
        for (Listener& listener : _listeners) {
            listener = Listener();
        }
        _holes = true;
    }

    int ListenerCount() const
    {
        int count = 0;
        for (const Listener& listener : _listeners) {
            count += listener ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args)
    {
        struct Depth {
            UiEvent& event;
            explicit Depth(UiEvent& e) : event(e) { ++event._depth; }
            ~Depth()
            {
                if (--event._depth == 0 && event._holes) {
                    event.Compact();
                }
            }
        } depth(*this);
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: the listener may add to the list and move its storage.
            const Listener listener = _listeners[i];
            if (listener) {
                listener(args...);
            }
        }
    }

private:
    void Erase(std::size_t index)
    {
        if (_depth == 0) {
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            _listeners[index] = Listener();
            _holes = true;
        }
    }

    void Compact()
    {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener; });
        _holes = false;
    }

    std::vector<Listener> _listeners;
    int _depth = 0;
    bool _holes = false;
};

} // namespace engine
