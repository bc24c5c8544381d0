// Counts heap allocations made through operator new while a scope lives.
// The replacement operator new sits in AllocationCounter.cpp, which the linker only pulls into test
// programs that use this class; under AddressSanitizer it forwards to malloc, which the sanitizer tracks.
#pragma once

#include <cstddef>

namespace gs::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made.
    std::size_t Count() const;

    // Total allocations counted by every live counter of the process; used by benchmarks.
    static std::size_t Total();

private:
    std::size_t _start;
};

} // namespace gs::test
