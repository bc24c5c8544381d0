// Callback lists of zero to four arguments; OneListener<> is the form without arguments.
#pragma once

#include "game/core/BaseOneListener.hpp"

#include <engine/core/Delegate.hpp>

namespace Game::Core {

template <typename... Args> class OneListener : public BaseOneListener<engine::Delegate<void(Args...)>> {
    static_assert(sizeof...(Args) <= 4, "OneListener takes at most four arguments");

public:
    // Allocates nothing: no copy of the list is taken.
    void Invoke(Args... values) { this->InvokeAll(values...); }
};

} // namespace Game::Core
