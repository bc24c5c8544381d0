// How a serialised field of each member type is read from JSON and written into a spawned copy.
#pragma once

#include "engine/reflect/AssetAddress.hpp"
#include "engine/reflect/FieldContext.hpp"
#include "engine/reflect/SpawnMap.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Writes a prepared value into the member of one spawned copy.
template <class M> using FieldApply = std::function<void(M&, const SpawnMap&)>;

std::string DescribeJson(const nlohmann::json& value);

// The primary template is left undefined: a member type without a codec fails to compile at registration.
template <class M, class Enable = void> struct FieldCodec;

// Wraps a value that is the same for every spawned copy, so the SpawnMap goes unused. The value is
// copied into the member, not moved, because one prepared apply may run for many copies. The
// function returned is never empty, which matters since callers take an empty one to mean failure.
template <class M> FieldApply<M> Constant(M value)
{
    return [value = std::move(value)](M& member, const SpawnMap&) { member = value; };
}

template <> struct FieldCodec<bool> {
    static FieldApply<bool> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        if (!json.is_boolean()) {
            context.Fail("expected a bool, got " + DescribeJson(json));
            return {};
        }
        return Constant(json.get<bool>());
    }
};

template <class M> struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static FieldApply<M> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        // A number written as 3.0 is held as floating point by the JSON library and is refused
        // here, even though its value is whole.
        if (!json.is_number_integer()) {
            context.Fail("expected an integer, got " + DescribeJson(json));
            return {};
        }
        // The parser keeps non-negative integers unsigned and negative ones signed, so each kind
        // is compared in its own 64-bit type before narrowing. For a std::uint8_t member, 300
        // takes the first branch and fails 300 <= 255, while -1 takes the second and fails -1 >=
        // 0. Without this check get<M>() would silently wrap 300 to 44.
        const bool fits =
            json.is_number_unsigned()
                ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<M>::max())
                : json.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<M>::min()) &&
                      json.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<M>::max());
        if (!fits) {
            context.Fail("integer " + json.dump() + " is out of range");
            return {};
        }
        return Constant(json.get<M>());
    }
};

template <class M> struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static FieldApply<M> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        // Integers pass as well, so a file may write 2 for 2.0.
        if (!json.is_number()) {
            context.Fail("expected a number, got " + DescribeJson(json));
            return {};
        }
        return Constant(json.get<M>());
    }
};

template <> struct FieldCodec<std::string> {
    static FieldApply<std::string> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        if (!json.is_string()) {
            context.Fail("expected a string, got " + DescribeJson(json));
            return {};
        }
        return Constant(json.get<std::string>());
    }
};

template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static FieldApply<Vector> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        Vector vector(0.0f);
        // The length must match exactly: [1, 2] for a glm::vec3 fails, with no filling in of
        // missing components.
        if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
            context.Fail("expected an array of " + std::to_string(N) + " numbers, got " + DescribeJson(json));
            return {};
        }
        for (glm::length_t i = 0; i < N; ++i) {
            const auto& element = json[static_cast<std::size_t>(i)];
            if (!element.is_number()) {
                // The message describes the whole array and the path stays at the field, because
                // no Scope is opened for a single component.
                context.Fail("expected an array of " + std::to_string(N) + " numbers, got " + DescribeJson(json));
                return {};
            }
            vector[i] = element.get<float>();
        }
        return Constant(vector);
    }
};

template <> struct FieldCodec<AssetAddress> {
    // An address is written as {"asset": "Level7"}; a bare string is accepted too.
    static FieldApply<AssetAddress> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        if (json.is_string()) {
            return Constant(AssetAddress{json.get<std::string>()});
        }
        // The size test turns away objects with extra keys. contains() has to come before the
        // lookup, since operator[] on a const JSON object must not be given a missing key.
        if (json.is_object() && json.size() == 1 && json.contains("asset") && json["asset"].is_string()) {
            return Constant(AssetAddress{json["asset"].get<std::string>()});
        }
        context.Fail("expected an asset address {\"asset\": \"...\"}, got " + DescribeJson(json));
        return {};
    }
};

// Reads {"node": id} / {"component": id}; null means no reference. Returns false after a failure.
bool ReadReferenceId(const nlohmann::json& json, const char* key, FieldContext& context, int& id, bool& isNull);

// The id is local to the file and cannot become a pointer while the JSON is read, as each spawned
// copy has its own nodes. Prepare therefore captures the id alone, and the lookup waits until the
// apply receives that copy's SpawnMap. With {"node": 3}, two copies each end up pointing at their
// own node 3.
template <class M> struct FieldCodec<M, std::enable_if_t<std::is_same_v<M, Node*> || std::is_same_v<M, NodeHandle>>> {
    static FieldApply<M> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        int id = 0;
        bool isNull = false;
        if (!ReadReferenceId(json, "node", context, id, isNull)) {
            return {};
        }
        // An explicit null is a success: the member is reset to its empty value and no reference
        // is recorded for checking.
        if (isNull) {
            return Constant(M{});
        }
        // Records the id with the current path, so a later check can name the field that holds a
        // bad reference. At spawn an unknown id merely yields a null pointer.
        context.ReferNode(id);
        return [id](M& member, const SpawnMap& map) { member = M(map.FindNode(id)); };
    }
};

// Shared by the raw pointer and Handle codecs below: T is the component type to look for, M the
// member type that stores the result.
template <class T> struct ComponentReferenceCodec {
    template <class M> static FieldApply<M> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        int id = 0;
        bool isNull = false;
        if (!ReadReferenceId(json, "component", context, id, isNull)) {
            return {};
        }
        if (isNull) {
            return Constant(M{});
        }
        // The predicate carries T past this template, letting a check that knows only Component
        // decide whether the target fits. Types derived from T fit too.
        context.ReferComponent(id, [](const Component& target) { return dynamic_cast<const T*>(&target) != nullptr; });
        // dynamic_cast passes null through, so a missing id and a component of another type both
        // leave an empty reference.
        return [id](M& member, const SpawnMap& map) { member = M(dynamic_cast<T*>(map.FindComponent(id))); };
    }
};

// T must be a complete type where the field is registered, because is_base_of needs its
// definition. Component itself qualifies, so a Component* member accepts a component of any type.
template <class T> struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldApply<T*> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        return ComponentReferenceCodec<T>::template Prepare<T*>(json, context);
    }
};

template <class T> struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldApply<Handle<T>> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        return ComponentReferenceCodec<T>::template Prepare<Handle<T>>(json, context);
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Names are optional: without them the file gives the underlying number.
    static FieldApply<E> Prepare(const nlohmann::json& json, FieldContext& context,
                                 const std::vector<std::pair<std::string, E>>& names = {})
    {
        if (json.is_string()) {
            for (const auto& [name, value] : names) {
                // Names match exactly, including case. With an empty list every string fails,
                // which is also the case for enums inside a std::vector, whose codec passes no
                // names.
                if (name == json.get<std::string>()) {
                    return Constant(value);
                }
            }
            context.Fail("unknown enum value " + DescribeJson(json));
            return {};
        }
        using Underlying = std::underlying_type_t<E>;
        // Borrowing the underlying type's codec brings its type and range checks along: 300 fails
        // for an enum based on std::uint8_t. A number is not compared with the listed names.
        FieldApply<Underlying> number = FieldCodec<Underlying>::Prepare(json, context);
        if (!number) {
            return {};
        }
        Underlying raw{};
        // An empty map is enough, as the codecs for underlying types return a Constant that
        // ignores it.
        number(raw, SpawnMap{});
        return Constant(static_cast<E>(raw));
    }
};

template <class M> struct FieldCodec<std::vector<M>> {
    static FieldApply<std::vector<M>> Prepare(const nlohmann::json& json, FieldContext& context)
    {
        if (!json.is_array()) {
            context.Fail("expected an array, got " + DescribeJson(json));
            return {};
        }
        // Elements are kept as applies instead of values, because each may hold a reference that
        // resolves differently in every copy. Nested vectors work by the same recursion.
        std::vector<FieldApply<M>> elements;
        elements.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Adds the index to the path, so a failure in the third element of "points" is
            // reported at "points[2]". It also covers references recorded by the element.
            FieldContext::Scope scope(context, FieldContext::Index(i));
            FieldApply<M> element = FieldCodec<M>::Prepare(json[i], context);
            if (!element) {
                return {};
            }
            elements.push_back(std::move(element));
        }
        return [elements = std::move(elements)](std::vector<M>& member, const SpawnMap& map) {
            // Replaces whatever the component's constructor put there: three default elements and
            // a file listing two leave two, and an empty array clears the member.
            member.assign(elements.size(), M{});
            for (std::size_t i = 0; i < elements.size(); ++i) {
                elements[i](member[i], map);
            }
        };
    }
};

// Colours are glm::vec4 members registered with ColorField: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0-1.
struct ColorCodec {
    // Separate from FieldCodec because glm::vec4 already has a codec there that takes exactly four
    // numbers; registering through ColorField is what selects this one.
    static FieldApply<glm::vec4> Prepare(const nlohmann::json& json, FieldContext& context);
};

} // namespace engine
