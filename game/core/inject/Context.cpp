/*
 * Keeps services in a vector in insertion order, with a hash map from type to vector position for
 * lookup. Installs end in Put, which overwrites an existing entry or appends one; lookups end in
 * Find, which throws rather than returning null. Both containers must change together, because the
 * map holds positions in the vector. ApplyInstall fetches its Injector from the context itself, so
 * one must be installed first.
 */
#include "game/core/inject/Context.hpp"

#include "game/core/inject/Injector.hpp"

#include <algorithm>

namespace Injection {
namespace {
constexpr std::size_t kInitialCapacity = 100;
}

Context::Context()
{
    _entries.reserve(kInitialCapacity);
    _index.reserve(kInitialCapacity);
    PutSelf();
}

Context::Context(const Context* parent)
{
    if (parent == nullptr) {
        throw std::invalid_argument("Context: absent parent context");
    }
    _entries.reserve(std::max(kInitialCapacity, parent->_entries.size()));
    _index.reserve(kInitialCapacity);
    _entries = parent->_entries;
    _index = parent->_index;
    // Must follow the copy: the copied Context entry still points at the parent and is redirected
    // here.
    PutSelf();
}

void Context::PutSelf()
{
    // Non-owning: a context holding a strong reference to itself would never be freed.
    Put(std::type_index(typeid(Context)), ToRef(this));
}

void Context::Put(std::type_index type, Ref value)
{
    if (!value) {
        throw std::invalid_argument("Context: absent object for " + TypeName(type));
    }
    auto it = _index.find(MakeKey(type));
    if (it != _index.end()) {
        _entries[it->second].value = std::move(value);
        return;
    }
    _index.emplace(MakeKey(type), _entries.size());
    _entries.push_back(Entry{type, std::move(value)});
}

void Context::InstallByType(Ref object, std::type_index type)
{
    Put(type, std::move(object));
}

void Context::Remove(std::type_index type)
{
    auto it = _index.find(MakeKey(type));
    if (it == _index.end()) {
        return;
    }
    // Erasing shifts later entries down, so the index is rebuilt: with A, B, C at 0, 1, 2,
    // removing B puts C at 1 while its old index says 2.
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        _index.emplace(MakeKey(_entries[i].type), i);
    }
}

engine::Object* Context::Get(std::type_index type) const
{
    return Find(MakeKey(type));
}

engine::Object* Context::Find(const Key& key) const
{
    auto it = _index.find(key);
    if (it == _index.end()) {
        throw std::out_of_range("Context: no object of type " + TypeName(key.type));
    }
    return _entries[it->second].value.get();
}

void Context::ApplyInstall()
{
    Injector* injector = Get<Injector>();
    // By index: an injected object may install more services, which then get their turn.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // The copied reference keeps an owned object alive even if its own injection replaces this
        // entry.
        Ref value = _entries[i].value;
        injector->Inject(value.get());
    }
}

void Context::Dispose()
{
    // The entries move to a local first, so a Dispose that looks something up here finds an empty
    // context, while owned services stay alive until the loop has ended.
    std::vector<Entry> entries = std::move(_entries);
    _entries.clear();
    _index.clear();
    std::vector<engine::Object*> done;
    for (const Entry& entry : entries) {
        engine::Object* object = entry.value.get();
        if (object == this || std::find(done.begin(), done.end(), object) != done.end()) {
            continue;
        }
        done.push_back(object);
        if (auto* disposable = dynamic_cast<engine::Disposable*>(object)) {
            disposable->Dispose();
        }
    }
}

std::vector<std::type_index> Context::Keys() const
{
    std::vector<std::type_index> keys;
    keys.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        keys.push_back(entry.type);
    }
    return keys;
}

std::vector<engine::Object*> Context::Values() const
{
    std::vector<engine::Object*> values;
    values.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        values.push_back(entry.value.get());
    }
    return values;
}

} // namespace Injection
