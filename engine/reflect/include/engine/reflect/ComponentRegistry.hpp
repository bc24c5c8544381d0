// Component types that template and scene files may name: type name, factory and serialised fields.
#pragma once

#include "engine/reflect/FieldCodec.hpp"

#include <engine/core/Component.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Writes one prepared field into a spawned component.
using FieldSetter = std::function<void(Component&, const SpawnMap&)>;

struct FieldInfo {
    std::string name;
    // Reads the field's JSON; an empty setter means it failed and the context holds why.
    std::function<FieldSetter(const nlohmann::json&, FieldContext&)> prepare;
};

class ComponentTypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentTypeInfo(std::string name, Factory factory) : _name(std::move(name)), _factory(std::move(factory)) {}

    const std::string& Name() const { return _name; }
    std::unique_ptr<Component> Create() const { return _factory(); }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    // One unattached instance, made on first use, for checking what a reference to this type may point at.
    const Component& Prototype() const;

    void AddField(FieldInfo field);

private:
    std::string _name;
    Factory _factory;
    std::vector<FieldInfo> _fields;
    mutable std::unique_ptr<Component> _prototype;
};

// Returned by Register<T>: chain Field(...) calls to describe the serialised members of T.
template <class T> class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : _info(&info) {}

    template <class M> ComponentType& Field(std::string name, M T::*member)
    {
        _info->AddField({std::move(name), [member](const nlohmann::json& json, FieldContext& context) {
                             return Bind(member, FieldCodec<M>::Prepare(json, context));
                         }});
        return *this;
    }

    // An enum member that the file may also give by name.
    template <class E>
    requires std::is_enum_v<E> ComponentType& Field(std::string name, E T::*member,
                                                    std::vector<std::pair<std::string, E>> names)
    {
        _info->AddField(
            {std::move(name), [member, names = std::move(names)](const nlohmann::json& json, FieldContext& context) {
                 return Bind(member, FieldCodec<E>::Prepare(json, context, names));
             }});
        return *this;
    }

    ComponentType& ColorField(std::string name, glm::vec4 T::*member)
    {
        _info->AddField({std::move(name), [member](const nlohmann::json& json, FieldContext& context) {
                             return Bind(member, ColorCodec::Prepare(json, context));
                         }});
        return *this;
    }

    // A field written through a setter, for a member the component keeps private: setter(T&, M).
    template <class M, class Setter> ComponentType& Property(std::string name, Setter setter)
    {
        _info->AddField({std::move(name), [setter](const nlohmann::json& json, FieldContext& context) -> FieldSetter {
                             FieldApply<M> apply = FieldCodec<M>::Prepare(json, context);
                             if (!apply) {
                                 return {};
                             }
                             return [setter, apply = std::move(apply)](Component& component, const SpawnMap& map) {
                                 if (auto* typed = dynamic_cast<T*>(&component)) {
                                     M value{};
                                     apply(value, map);
                                     std::invoke(setter, *typed, std::move(value));
                                 }
                             };
                         }});
        return *this;
    }

private:
    template <class M> static FieldSetter Bind(M T::*member, FieldApply<M> apply)
    {
        if (!apply) {
            return {};
        }
        return [member, apply = std::move(apply)](Component& component, const SpawnMap& map) {
            // A custom factory could hand out another type; such a component simply keeps its defaults.
            if (auto* typed = dynamic_cast<T*>(&component)) {
                apply(typed->*member, map);
            }
        };
    }

    ComponentTypeInfo* _info;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Each type name registers once; a second registration throws std::logic_error.
    template <class T> ComponentType<T> Register(std::string typeName)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "give a factory for a type without a default constructor");
        return Register<T>(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    template <class T> ComponentType<T> Register(std::string typeName, ComponentTypeInfo::Factory factory)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        return ComponentType<T>(Add(std::move(typeName), std::move(factory)));
    }

    const ComponentTypeInfo* Find(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }

private:
    ComponentTypeInfo& Add(std::string typeName, ComponentTypeInfo::Factory factory);

    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> _types;
};

} // namespace engine
