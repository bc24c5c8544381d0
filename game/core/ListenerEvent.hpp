// The subscribe/unsubscribe face of a callback list (TICK, CHANGE_STATE): outsiders cannot invoke it.
#pragma once

namespace Game::Core {

template <typename List> class ListenerEvent {
public:
    using Callback = typename List::Callback;

    explicit ListenerEvent(List& list) : _list(&list) {}

    void Add(const Callback& callback) const { _list->Add(callback); }
    void Remove(const Callback& callback) const { _list->Remove(callback); }
    bool Contains(const Callback& callback) const { return _list->Contains(callback); }
    int Count() const { return _list->Count(); }

private:
    List* _list;
};

} // namespace Game::Core
