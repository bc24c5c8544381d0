/*
 * Replaces the program's global operator new and delete to count heap allocations while at least
 * one AllocationCounter is alive. The forms of new below end in Allocate, which uses malloc, so
 * each delete must hand its pointer to free. The tally is shared by all threads and counters, and
 * a counter reports its growth since its own construction.
 */
#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<int> liveCounters{0};

void* Allocate(std::size_t size)
{
    if (liveCounters.load(std::memory_order_relaxed) > 0) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure here, so one byte is requested
    // instead.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void* AllocateNoThrow(std::size_t size) noexcept
{
    // An exception leaving a noexcept function would terminate the program; nothrow new reports
    // failure as null.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace gs::test {

AllocationCounter::AllocationCounter()
{
    // Counting is switched on before the start value is read. If the tally then stands at 10 and
    // three allocations follow, Count gives 3.
    liveCounters.fetch_add(1);
    _start = allocations.load();
}

AllocationCounter::~AllocationCounter()
{
    liveCounters.fetch_sub(1);
}

std::size_t AllocationCounter::Count() const
{
    return allocations.load() - _start;
}

std::size_t AllocationCounter::Total()
{
    // Grows only while some counter is alive, and is never set back.
    return allocations.load();
}

} // namespace gs::test
