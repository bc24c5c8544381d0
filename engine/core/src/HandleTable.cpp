#include "engine/core/HandleTable.hpp"

#include "engine/base/Assert.hpp"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* target = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    // Slot 0 is a placeholder, so real indices start at 1.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Table& Instance()
{
    // Process-wide on purpose (see the header), and never destroyed: nodes torn down during static destruction at
    // exit still release their slots.
    static Table* table = new Table;
    return *table;
}

} // namespace

std::uint32_t HandleTable::Acquire(Object* target)
{
    GS_ASSERT(target != nullptr, "a handle slot needs an object");
    Table& table = Instance();
    ++table.live;
    if (!table.free.empty()) {
        // The generation was already raised by Release, so only the target is set here.
        const std::uint32_t index = table.free.back();
        table.free.pop_back();
        table.slots[index].target = target;
        return index;
    }
    table.slots.push_back(Slot{target, 1});
    return static_cast<std::uint32_t>(table.slots.size() - 1);
}

void HandleTable::Release(std::uint32_t index)
{
    Table& table = Instance();
    GS_ASSERT(index < table.slots.size(), "a released handle slot was never handed out");
    if (index == 0 || index >= table.slots.size() || table.slots[index].target == nullptr) {
        return;
    }
    Slot& slot = table.slots[index];
    slot.target = nullptr;
    // Generation 0 is reserved for null handles, so skip it on wrap-around.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    table.free.push_back(index);
    --table.live;
}

Object* HandleTable::Resolve(std::uint32_t index, std::uint32_t generation)
{
    const Table& table = Instance();
    // A stale handle reads null; one that names a slot never handed out, or a generation its slot has not reached
    // yet, was never made by this table (a torn or uninitialised handle).
    GS_ASSERT(index < table.slots.size(), "a handle names a slot that was never handed out");
    GS_ASSERT((index == 0) == (generation == 0), "a handle is half null");
    if (index == 0 || index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[index];
    GS_ASSERT(generation <= slot.generation, "a handle is newer than its slot");
    return slot.generation == generation ? slot.target : nullptr;
}

std::uint32_t HandleTable::Generation(std::uint32_t index)
{
    const Table& table = Instance();
    GS_ASSERT(index < table.slots.size(), "a handle names a slot that was never handed out");
    return index < table.slots.size() ? table.slots[index].generation : 0;
}

std::uint32_t HandleTable::LiveCount()
{
    return Instance().live;
}

} // namespace engine
