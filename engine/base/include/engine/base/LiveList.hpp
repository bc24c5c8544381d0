// The live objects of one kind in a context (cameras, canvases, colliders, ...), in joining order. Each run has its
// own list; an object leaves the list of the context it joined, even when another context is current by then.
#pragma once

#include "engine/base/EngineContext.hpp"

#include <algorithm>
#include <vector>

namespace engine {

template <class T> class LiveList {
public:
    // Held by each object that can be listed. Leaves on destruction, so the list never keeps a dangling pointer.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() { Leave(); }

        // Joins the current context's list at its end (leaving the one it was in first).
        void Join(T& item)
        {
            Leave();
            EngineContext& context = EngineContext::Current();
            context.Get<LiveList>()._items.push_back(&item);
            _item = &item;
            _context = context.MakeRef();
        }

        void Leave()
        {
            if (_item == nullptr) {
                return;
            }
            // A context that has ended took its list with it.
            if (EngineContext* context = _context.Resolve()) {
                std::vector<T*>& items = context->Get<LiveList>()._items;
                if (const auto found = std::find(items.begin(), items.end(), _item); found != items.end()) {
                    items.erase(found);
                }
            }
            _item = nullptr;
            _context = {};
        }

    private:
        T* _item = nullptr;
        EngineContext::Ref _context;
    };

    // The current context's list.
    static const std::vector<T*>& OfCurrent() { return EngineContext::Current().Get<LiveList>()._items; }
    // Whether `item` is listed in the current context or any context around it.
    static bool ListedInAnyLive(const T* item)
    {
        for (EngineContext* context = &EngineContext::Current(); context != nullptr; context = context->Enclosing()) {
            const std::vector<T*>& items = context->Get<LiveList>()._items;
            if (std::find(items.begin(), items.end(), item) != items.end()) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<T*> _items;
};

} // namespace engine
