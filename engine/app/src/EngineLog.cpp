#include "engine/app/EngineLog.hpp"

#include "engine/app/TypeName.hpp"

#include <cstdio>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    EngineLog::Listener listener;
};

struct SinkState {
    std::vector<Entry> listeners;
    int nextId = 1;
    bool echo = true;
};

SinkState& State()
{
    static SinkState state;
    return state;
}

} // namespace

std::string_view ToString(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "unknown";
}

void EngineLog::Write(LogLevel level, std::string_view text)
{
    SinkState& state = State();
    if (state.echo) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                     static_cast<int>(text.size()), text.data());
    }
    // A listener may add or remove listeners; walk by index over the entries present at the start.
    const std::size_t count = state.listeners.size();
    for (std::size_t i = 0; i < count && i < state.listeners.size(); ++i) {
        Listener listener = state.listeners[i].listener;
        if (listener) {
            listener(level, text);
        }
    }
}

void EngineLog::Exception(const std::exception& error, std::string_view trace)
{
    std::string text = TypeName(typeid(error));
    text += ": ";
    text += error.what();
    if (!trace.empty()) {
        text += '\n';
        text += trace;
    }
    Write(LogLevel::Exception, text);
}

void EngineLog::Exception(std::exception_ptr error, std::string_view trace)
{
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        Exception(e, trace);
        return;
    } catch (...) {
    }
    std::string text = "unknown exception";
    if (!trace.empty()) {
        text += '\n';
        text += trace;
    }
    Write(LogLevel::Exception, text);
}

int EngineLog::AddListener(Listener listener)
{
    SinkState& state = State();
    const int id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void EngineLog::RemoveListener(int id)
{
    auto& listeners = State().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->id == id) {
            listeners.erase(it);
            return;
        }
    }
}

void EngineLog::SetEcho(bool on)
{
    State().echo = on;
}
bool EngineLog::Echo()
{
    return State().echo;
}

} // namespace engine
