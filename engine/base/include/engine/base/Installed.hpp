// A service built by hand (a test, a tool) together with its installation in the context current when it is made:
// installed once constructed, withdrawn before it is destroyed. It is the service itself, so it is used as one.
#pragma once

#include "engine/base/EngineContext.hpp"

#include <utility>

namespace engine {

// `As` is the service type it is current as, when that is a base of T (a ManualClock installed as the Clock).
template <class T, class As = T> class Installed : public T {
public:
    template <class... Args>
    explicit Installed(Args&&... args)
        : T(std::forward<Args>(args)...), _guard(EngineContext::Current().Install<As>(*this))
    {
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // Withdraws it early; it stays alive, no longer current.
    void Uninstall() { _guard.Reset(); }

private:
    EngineContext::ServiceGuard<As> _guard;
};

} // namespace engine
