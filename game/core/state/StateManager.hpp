// A state machine with one cached instance per state class, injected on every entry.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"
#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/core/state/State.hpp"
#include "game/logger/Log.hpp"

#include <engine/core/Object.hpp>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Game::Core {

// Runs one state at a time: a switch finds or creates the instance, injects it, disposes the
// previous state, initializes the new one and then tells the listener. Instances created by type
// are owned by _statesMap and reused on later entries, so their fields survive between visits. The
// manager must itself be injected before the first switch, because it uses _injector to fill the
// states.
template <typename T>
class StateManager : public engine::Object, public engine::Disposable, public Injection::IInjectable {
    static_assert(std::is_base_of_v<State, T>, "StateManager<T> needs a State class");

public:
    using StateFactory = std::unique_ptr<T> (*)();

    StateManager() { _statesMap.reserve(10); }
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    ListenerEvent<OneListener<T*>> CHANGE_STATE() { return ListenerEvent<OneListener<T*>>(_onChangeState); }

    virtual T* Current() const { return _state; }

    // Makes S known to SwitchToState(type); SwitchToState<S>() does it by itself.
    template <typename S> static void RegisterState()
    {
        static_assert(std::is_base_of_v<T, S>, "a state of this manager must derive from its state class");
        Factories()[std::type_index(typeid(S))] = []() -> std::unique_ptr<T> { return std::make_unique<S>(); };
    }

    template <typename S> S* SwitchToState()
    {
        RegisterState<S>();
        // The cast holds because RegisterState, the sole writer of the factory table, files under
        // typeid(S) a factory that makes exactly an S.
        return static_cast<S*>(SwitchToState(std::type_index(typeid(S))));
    }

    T* SwitchToState(std::type_index type)
    {
        auto it = _statesMap.find(type);
        if (it == _statesMap.end()) {
            auto factory = Factories().find(type);
            if (factory == Factories().end()) {
                throw std::invalid_argument("StateManager: " + Injection::TypeName(type) + " is not a known state of " +
                                            Injection::TypeName(typeid(T)));
            }
            it = _statesMap.emplace(type, factory->second()).first;
        }
        T* state = it->second.get();
        // Injection comes before SetCurrent, so if it throws, the previous state stays current and
        // undisposed.
        InjectState(state);
        SetCurrent(state);
        return state;
    }

    // Switches to an instance the caller owns; it is not cached.
    void SwitchToState(T* state)
    {
        // A null state skips injection but still goes on to SetCurrent, which disposes the old
        // state and then throws. A non-null one must outlive its time as current.
        if (state != nullptr) {
            InjectState(state);
        }
        SetCurrent(state);
    }

    void Dispose() override
    {
        // _state may point into the map, so it has to be disposed before the map destroys its
        // instances.
        DisposeCurrent();
        _statesMap.clear();
    }

    void DeclareSlots(Injection::SlotList& slots) const override { slots.Add<&StateManager::_injector>(); }

protected:
    virtual void SetCurrent(T* state)
    {
        if (_state != nullptr) {
            _state->Dispose();
        }
        _state = state;
        Log::Info("Change state " + (state != nullptr ? state->TypeName() : std::string()));
        if (state == nullptr) {
            throw std::invalid_argument("StateManager: absent state");
        }
        // _state already points here, so a switch made inside Initialize disposes this state
        // before entering the next.
        state->Initialize();
        // The state current now: an Initialize that switched on has already notified its own state.
        _onChangeState.Invoke(_state);
    }

    Injection::Inject<Injection::Injector> _injector;

private:
    void DisposeCurrent()
    {
        // Emptied first, so a nested Dispose finds no current state to dispose twice.
        T* state = std::exchange(_state, nullptr);
        if (state != nullptr) {
            state->Dispose();
        }
    }

    // One table per T, shared by all managers of that state class and created on first use.
    static std::unordered_map<std::type_index, StateFactory>& Factories()
    {
        static std::unordered_map<std::type_index, StateFactory> factories;
        return factories;
    }

    void InjectState(T* state)
    {
        if (!_injector) {
            throw std::logic_error("StateManager: switching before the manager was injected");
        }
        _injector->Inject(state);
    }

    OneListener<T*> _onChangeState;
    std::unordered_map<std::type_index, std::unique_ptr<T>> _statesMap;
    T* _state = nullptr;
};

} // namespace Game::Core
