#include "engine/base/EngineContext.hpp"

#include "engine/base/Assert.hpp"

#include <utility>

namespace engine {

namespace {

// Process-wide on purpose: these are what tell contexts and slot types apart.
EngineContext* g_innermost = nullptr;
std::uint64_t g_lastSerial = 0;
std::size_t g_slotTypes = 0;

} // namespace

EngineContext::EngineContext(ProcessTag) : _serial(++g_lastSerial)
{
}

EngineContext::EngineContext() : _enclosing(&Current()), _serial(++g_lastSerial)
{
    g_innermost = this;
}

EngineContext::~EngineContext()
{
    GS_ASSERT(g_innermost == this, "engine contexts end in reverse order of their start");
    if (g_innermost == this) {
        g_innermost = _enclosing;
    } else {
        for (EngineContext* inner = g_innermost; inner != nullptr; inner = inner->_enclosing) {
            if (inner->_enclosing == this) {
                inner->_enclosing = _enclosing;
                break;
            }
        }
    }
    // Unreachable from here on: a slot's destructor that asks for the current context gets the enclosing one.
    _ending = true;
    // By popping, so that a slot made meanwhile (an assert in debug builds) is destroyed as well.
    while (!_order.empty()) {
        const std::size_t index = _order.back();
        _order.pop_back();
        const Slot slot = std::exchange(_slots[index], Slot{});
        slot.destroy(slot.object);
    }
}

EngineContext& EngineContext::Process()
{
    // Never destroyed: objects torn down during static destruction at exit still reach it.
    static EngineContext* process = new EngineContext(ProcessTag{});
    return *process;
}

EngineContext& EngineContext::Current()
{
    return g_innermost != nullptr ? *g_innermost : Process();
}

EngineContext* EngineContext::Ref::Resolve() const
{
    for (EngineContext* context = &Current(); context != nullptr; context = context->_enclosing) {
        if (context == _context && context->_serial == _serial) {
            return context;
        }
    }
    return nullptr;
}

std::size_t EngineContext::NextSlotIndex()
{
    return g_slotTypes++;
}

void* EngineContext::Store(std::size_t index, void* object, void (*destroy)(void*))
{
    try {
        if (index >= _slots.size()) {
            _slots.resize(index + 1);
        }
        _order.push_back(index);
    } catch (...) {
        destroy(object);
        throw;
    }
    GS_ASSERT(_slots[index].object == nullptr, "a slot type's constructor asked for its own slot");
    _slots[index] = Slot{object, destroy};
    return object;
}

} // namespace engine
