// Counts heap allocations made on this thread while a scope is open; the binary replaces operator new for it.
#pragma once

#include <cstddef>

namespace gs::test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace gs::test
