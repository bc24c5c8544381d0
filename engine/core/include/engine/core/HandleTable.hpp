// Table of live nodes and components; a handle is an index here plus the generation it saw.
// Process-wide on purpose, unlike the registries of a run: with one table's generations a handle never resolves
// to an object of another run, and a handle kept past its run's end reads null in every later one.
#pragma once

#include <cstdint>

namespace engine {

class Object;

class HandleTable {
public:
    // Index 0 is never handed out, so a default handle (0, 0) is always null.
    static std::uint32_t Acquire(Object* target);
    // Bumps the slot's generation: every handle to the old target resolves to nullptr from now on.
    static void Release(std::uint32_t index);
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    static std::uint32_t Generation(std::uint32_t index);
    static std::uint32_t LiveCount();
};

} // namespace engine
