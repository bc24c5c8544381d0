/*
 * Replaces the global operator new so that it counts per thread while a scope is open; a scope
 * reports the growth since its start, so scopes can nest.
 */
#include "AllocationCount.hpp"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t t_allocations = 0;
thread_local int t_open = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (t_open > 0) {
        ++t_allocations;
    }
    // malloc(0) may return null, which would be mistaken for exhausted memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace gs::test {

AllocationCount::AllocationCount() : _start(t_allocations)
{
    ++t_open;
}
AllocationCount::~AllocationCount()
{
    --t_open;
}
std::size_t AllocationCount::Count() const
{
    return t_allocations - _start;
}

} // namespace gs::test
