/*
 * Holds component types by name, and for each type its fields in the order they were added. Add
 * creates an entry and returns a reference to it, which later AddField calls fill in. Repeated
 * type or field names throw std::logic_error, so a lookup by name has at most one match.
 */
#include "engine/reflect/ComponentRegistry.hpp"

namespace engine {

const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const
{
    for (const FieldInfo& field : _fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void ComponentTypeInfo::AddField(FieldInfo field)
{
    if (FindField(field.name) != nullptr) {
        throw std::logic_error("field " + field.name + " of component type " + _name + " is registered twice");
    }
    // Growing the vector can move its elements, so a pointer from FindField must not be kept
    // across another AddField.
    _fields.push_back(std::move(field));
}

const Component& ComponentTypeInfo::Prototype() const
{
    // The instance is cached, so the factory runs once however often references are checked; a
    // factory returning null throws.
    if (_prototype == nullptr) {
        _prototype = _factory();
        if (_prototype == nullptr) {
            throw std::logic_error("the factory of component type " + _name + " made nothing");
        }
    }
    return *_prototype;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName) const
{
    const auto it = _types.find(typeName);
    return it == _types.end() ? nullptr : it->second.get();
}

ComponentTypeInfo& ComponentRegistry::Add(std::string typeName, ComponentTypeInfo::Factory factory)
{
    if (typeName.empty() || _types.contains(typeName)) {
        throw std::logic_error("component type \"" + typeName + "\" is empty or registered twice");
    }
    auto info = std::make_unique<ComponentTypeInfo>(typeName, std::move(factory));
    // Taken before info is moved away. The object lives on the heap, so the reference stays good
    // as the map grows.
    ComponentTypeInfo& added = *info;
    _types.emplace(std::move(typeName), std::move(info));
    return added;
}

} // namespace engine
