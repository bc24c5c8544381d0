// The state of one run of the engine: its registries, the host state it started from and its current services,
// each in a typed slot made on first use and owned by the context.
#pragma once

#include "engine/base/Assert.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A slot type that declares `static constexpr bool InheritedByRuns = true;` is host state: a new context starts
// it as a copy of the enclosing context's value. Every other slot starts default-constructed (empty).
template <class T>
concept InheritedByRuns = requires
{
    requires T::InheritedByRuns;
};

class EngineContext {
public:
    // Becomes Current() until it is destroyed. Contexts end in reverse order of their start.
    EngineContext();
    // Makes the enclosing context current again, then destroys the slots in reverse order of their creation.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The innermost live context; the process's own one while none lives.
    static EngineContext& Current();
    // The context that was current when this one started; nullptr for the process's own.
    EngineContext* Enclosing() const { return _enclosing; }

    // This context's T. No lookup and no allocation once the slot exists. Making a slot while the context ends is a
    // wiring fault: a slot's destructor reached a slot already destroyed (or never made) and gets a fresh one.
    template <class T> T& Get()
    {
        const std::size_t index = SlotIndex<T>();
        if (index < _slots.size() && _slots[index].object != nullptr) {
            return *static_cast<T*>(_slots[index].object);
        }
        GS_ASSERT(!_ending, "a slot is made while its context ends");
        return *static_cast<T*>(Store(index, Make<T>(), &Destroy<T>));
    }

    template <class T> class ServiceGuard;

    // Makes `service` this context's current T until the returned guard ends or the service is destroyed; the
    // service installed before it is current again after that, if it is still installed. The run installs every
    // service this way: no service makes itself current.
    template <class T> [[nodiscard]] ServiceGuard<T> Install(T& service);

    // T's current service in this context (the last one installed and still live); nullptr when there is none.
    template <class T> T* Service() { return Get<ServiceSlot<T>>().current; }

    // Takes `service` out of every live context it is installed in. Every service calls this when it is destroyed,
    // so no Current() can be left pointing at it, whatever order services and guards end in.
    template <class T> static void Withdraw(const T* service)
    {
        for (EngineContext* context = &Current(); context != nullptr; context = context->_enclosing) {
            context->Get<ServiceSlot<T>>().Remove(service, true);
        }
    }

    // Names a context without keeping it alive: Resolve gives nullptr once it has ended, even when a new context
    // has taken its address.
    class Ref {
    public:
        Ref() = default;
        EngineContext* Resolve() const;

    private:
        friend class EngineContext;
        Ref(EngineContext* context, std::uint64_t serial) : _context(context), _serial(serial) {}
        EngineContext* _context = nullptr;
        std::uint64_t _serial = 0;
    };
    Ref MakeRef() { return Ref(this, _serial); }

private:
    struct ProcessTag {};
    explicit EngineContext(ProcessTag);
    static EngineContext& Process();

    template <class T> struct ServiceSlot {
        T* current = nullptr;
        // In install order; the same service may be installed more than once.
        std::vector<T*> installed;

        void Remove(const T* service, bool everyInstall)
        {
            for (auto it = installed.end(); it != installed.begin();) {
                --it;
                if (*it == service) {
                    it = installed.erase(it);
                    if (!everyInstall) {
                        break;
                    }
                }
            }
            current = installed.empty() ? nullptr : installed.back();
        }
    };

    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    static std::size_t NextSlotIndex();
    // Fixed once per type for the whole process, so every context uses the same index for T.
    template <class T> static std::size_t SlotIndex()
    {
        static const std::size_t index = NextSlotIndex();
        return index;
    }

    template <class T> T* Make()
    {
        if constexpr (InheritedByRuns<T>) {
            if (_enclosing != nullptr) {
                return new T(_enclosing->Get<T>());
            }
        }
        return new T();
    }
    template <class T> static void Destroy(void* object) { delete static_cast<T*>(object); }
    void* Store(std::size_t index, void* object, void (*destroy)(void*));

    EngineContext* _enclosing = nullptr;
    std::uint64_t _serial = 0;
    // Set once the destructor starts to destroy the slots.
    bool _ending = false;
    // By slot index; null where this context has not made that slot.
    std::vector<Slot> _slots;
    // Slot indices in creation order.
    std::vector<std::size_t> _order;
};

// Ends one installation of a service: withdraws it from the context it was installed in, if that context still
// lives. Move-only; a moved-from guard does nothing.
template <class T> class EngineContext::ServiceGuard {
public:
    ServiceGuard() = default;
    ServiceGuard(ServiceGuard&& other) noexcept : _service(other._service), _context(other._context)
    {
        other._service = nullptr;
    }
    ServiceGuard& operator=(ServiceGuard&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _service = other._service;
            _context = other._context;
            other._service = nullptr;
        }
        return *this;
    }
    ServiceGuard(const ServiceGuard&) = delete;
    ServiceGuard& operator=(const ServiceGuard&) = delete;
    ~ServiceGuard() { Reset(); }

    // Withdraws now; the guard then does nothing more.
    void Reset()
    {
        if (_service == nullptr) {
            return;
        }
        // The pointer is only compared: the service may be gone already.
        if (EngineContext* context = _context.Resolve()) {
            context->Get<ServiceSlot<T>>().Remove(_service, false);
        }
        _service = nullptr;
    }

private:
    friend class EngineContext;
    ServiceGuard(T* service, Ref context) : _service(service), _context(context) {}

    T* _service = nullptr;
    Ref _context;
};

template <class T> EngineContext::ServiceGuard<T> EngineContext::Install(T& service)
{
    ServiceSlot<T>& slot = Get<ServiceSlot<T>>();
    slot.installed.push_back(&service);
    slot.current = &service;
    return ServiceGuard<T>(&service, MakeRef());
}

} // namespace engine
