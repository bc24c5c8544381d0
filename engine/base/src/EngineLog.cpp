#include "engine/base/EngineLog.hpp"

#include "engine/base/Assert.hpp"
#include "engine/base/EngineContext.hpp"
#include "engine/base/TypeName.hpp"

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

// A run hears through the front's listeners and echoes as the front chose.
struct SinkState {
    static constexpr bool InheritedByRuns = true;
    std::vector<Entry> listeners;
    bool echo = true;
};

// Process-wide, so an id names one listener whichever context it was added in.
int g_nextListenerId = 1;

SinkState& State()
{
    return EngineContext::Current().Get<SinkState>();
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

void EngineLog::CallbackException(std::exception_ptr error)
{
    Exception(error);
#if GS_ASSERTS_ENABLED
    // The handler gets the exception's own text: tests and the headless driver do not echo the log.
    std::string text = "a callback threw ";
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        text += TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        text += "an unknown exception";
    }
    AssertFailed("no exception escapes a callback", text.c_str(), __FILE__, __LINE__);
#endif
}

int EngineLog::AddListener(Listener listener)
{
    const int id = g_nextListenerId++;
    State().listeners.push_back({id, std::move(listener)});
    return id;
}

void EngineLog::RemoveListener(int id)
{
    // A listener added before a run lives on in the run's copy too; its owner may go in either, and neither copy
    // may outlive it.
    for (EngineContext* context = &EngineContext::Current(); context != nullptr; context = context->Enclosing()) {
        auto& listeners = context->Get<SinkState>().listeners;
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->id == id) {
                listeners.erase(it);
                break;
            }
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
