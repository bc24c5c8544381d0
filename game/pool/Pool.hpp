// A first-in-first-out pool of idle objects with an optional factory; it does not own the objects.
#pragma once

#include "game/pool/IPoolElement.hpp"

#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Game {

template <typename T> class Pool {
public:
    using Factory = std::function<T*()>;

    Pool() = default;
    explicit Pool(Factory createInstance) : m_createInstance(std::move(createInstance)) {}

    // The longest-waiting idle object, else a new one from the factory, else nullptr.
    T* Pop()
    {
        if (!pool.empty()) {
            T* t = pool.front();
            pool.pop_front();
            return t;
        }
        return m_createInstance ? m_createInstance() : nullptr;
    }

    // Does not check whether t came from this pool or is already queued.
    void Push(T* t)
    {
        static_assert(std::is_base_of_v<IPoolElement, T>, "a pooled type must be an IPoolElement");
        if (t == nullptr) {
            throw std::invalid_argument("Pool: pushing an absent object");
        }
        t->PoolReset();
        pool.push_back(t);
    }

    int Count() const { return static_cast<int>(pool.size()); }

    // Forgets the idle objects without resetting or destroying them.
    void Clear() { pool.clear(); }

private:
    std::deque<T*> pool;
    Factory m_createInstance;
};

} // namespace Game
