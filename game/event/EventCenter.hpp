// The process-wide table from a GameEvent key to the callbacks subscribed under it.
#pragma once

#include "game/event/GameEvent.hpp"

#include <engine/core/Delegate.hpp>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

template <typename... Args> using UFEventDeliver = engine::Delegate<void(Args...)>;

class EventCenter {
public:
    // The first subscriber of an empty key fixes its callback form; another form is an error.
    template <typename... Args> static void AddListener(GameEvent key, UFEventDeliver<Args...> callback)
    {
        Entry& entry = gameEventsDic()[key];
        CheckForm<Args...>(entry, key, "AddListener");
        auto list = entry.callbacks ? std::make_shared<List<Args...>>(*Callbacks<Args...>(entry))
                                    : std::make_shared<List<Args...>>();
        list->push_back(callback);
        entry.form = FormOf<Args...>();
        entry.size = list->size();
        entry.callbacks = std::move(list);
    }

    // Removes the last occurrence of the callback; the key's entry stays, possibly empty.
    template <typename... Args> static void RemoveListener(GameEvent key, UFEventDeliver<Args...> callback)
    {
        auto found = gameEventsDic().find(key);
        if (found == gameEventsDic().end() || found->second.size == 0) {
            return;
        }
        Entry& entry = found->second;
        CheckForm<Args...>(entry, key, "RemoveListener");
        auto list = std::make_shared<List<Args...>>(*Callbacks<Args...>(entry));
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (*it == callback) {
                list->erase(std::next(it).base());
                break;
            }
        }
        entry.size = list->size();
        entry.callbacks = std::move(list);
    }

    // An existing but empty key writes "GameEvent is null" and the key's name.
    static void BroadCast(GameEvent key);

    template <typename... Args>
    requires(sizeof...(Args) > 0) static void BroadCast(GameEvent key, Args... values)
    {
        auto found = gameEventsDic().find(key);
        if (found == gameEventsDic().end() || found->second.size == 0) {
            return;
        }
        CheckForm<Args...>(found->second, key, "BroadCast");
        // Called on a snapshot: handlers may subscribe and unsubscribe while it runs.
        std::shared_ptr<const List<Args...>> list = Callbacks<Args...>(found->second);
        for (const auto& callback : *list) {
            callback(values...);
        }
    }

    // Tests only: the game never clears the table.
    static void Reset();

private:
    template <typename... Args> using List = std::vector<UFEventDeliver<Args...>>;

    struct Entry {
        std::type_index form = std::type_index(typeid(void));
        std::size_t size = 0;
        std::shared_ptr<const void> callbacks;
    };

    static std::unordered_map<GameEvent, Entry>& gameEventsDic();

    template <typename... Args> static std::type_index FormOf()
    {
        return std::type_index(typeid(UFEventDeliver<Args...>));
    }

    template <typename... Args> static std::shared_ptr<const List<Args...>> Callbacks(const Entry& entry)
    {
        return std::static_pointer_cast<const List<Args...>>(entry.callbacks);
    }

    template <typename... Args> static void CheckForm(const Entry& entry, GameEvent key, const char* operation)
    {
        if (entry.size != 0 && entry.form != FormOf<Args...>()) {
            ThrowFormMismatch(key, operation);
        }
    }

    [[noreturn]] static void ThrowFormMismatch(GameEvent key, const char* operation);
};
