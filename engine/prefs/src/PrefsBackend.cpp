/*
 * Queues each kind of problem once per back end; _noted keeps its bit after TakeProblems empties
 * the queue, so repeats stay silent.
 */
#include "engine/prefs/PrefsBackend.hpp"

#include <utility>

namespace engine {

std::vector<PrefsProblem> PrefsBackend::TakeProblems()
{
    return std::exchange(_pending, {});
}

void PrefsBackend::NoteProblem(PrefsProblem problem)
{
    const unsigned bit = 1u << static_cast<unsigned>(problem);
    if ((_noted & bit) == 0) {
        _noted |= bit;
        _pending.push_back(problem);
    }
}

} // namespace engine
