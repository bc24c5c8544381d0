/*
 * Builds a state's printable name from its run-time class, so derived states need no override:
 * each "::" pair becomes one dot, while a lone colon is copied unchanged.
 */
#include "game/core/state/State.hpp"

#include "game/core/inject/TypeName.hpp"

namespace Game::Core {

std::string State::TypeName() const
{
    std::string name = Injection::TypeName(typeid(*this));
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

} // namespace Game::Core
