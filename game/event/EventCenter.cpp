/*
 * Keeps the event table and runs the no-argument broadcast: find the key, check its callback form,
 * then call each subscriber in subscription order.
 */
#include "game/event/EventCenter.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/EngineLog.hpp>

std::unordered_map<GameEvent, EventCenter::Entry>& EventCenter::gameEventsDic()
{
    // One table per run, in its engine context: a run never hears another run's subscribers.
    return engine::EngineContext::Current().Get<std::unordered_map<GameEvent, Entry>>();
}

void EventCenter::BroadCast(GameEvent key)
{
    auto found = gameEventsDic().find(key);
    if (found == gameEventsDic().end()) {
        return;
    }
    // RemoveListener leaves the entry behind, so a key that lost its last subscriber is logged.
    if (found->second.size == 0) {
        engine::EngineLog::Info("GameEvent is null" + ToString(key));
        return;
    }
    CheckForm<>(found->second, key, "BroadCast");
    // Holding the list keeps it alive when a callback subscribes or unsubscribes, which swaps in a
    // new list; one removed meanwhile is still called.
    std::shared_ptr<const List<>> list = Callbacks<>(found->second);
    for (const auto& callback : *list) {
        callback();
    }
}

void EventCenter::Reset()
{
    gameEventsDic().clear();
}

void EventCenter::ThrowFormMismatch(GameEvent key, const char* operation)
{
    throw std::invalid_argument(std::string("EventCenter.") + operation +
                                ": the callback form does not match the one " + "subscribed under " + ToString(key));
}
