// The type-keyed registry of services: one object per type, kept in first-insertion order.
#pragma once

#include "game/core/inject/TypeName.hpp"

#include <engine/core/Object.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Injection {

// Services are held as shared_ptr<engine::Object>; a raw pointer (a scene component) is held non-owning
// and must outlive the context's use of it.
class Context final : public engine::Object, public engine::Disposable {
public:
    using Ref = std::shared_ptr<engine::Object>;

    Context();
    // A snapshot of the parent's entries; the two are independent afterwards.
    explicit Context(const Context* parent);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Each object goes under its own concrete class, replacing what was there (its position is kept).
    template <typename... Objects> void Install(Objects&&... objects)
    {
        (InstallOne(std::forward<Objects>(objects)), ...);
    }

    template <typename T, typename Object> void InstallByType(Object&& object)
    {
        InstallByType(ToRef(std::forward<Object>(object)), std::type_index(typeid(T)));
    }
    void InstallByType(Ref object, std::type_index type);

    // Injects every stored value in map order with the Injector stored here.
    void ApplyInstall();

    template <typename... Objects> void Uninstall(const Objects&... objects) { (Remove(TypeOf(objects)), ...); }
    // Removes what is stored under the type (an object installed by type, under an interface); nothing if none.
    void UninstallByType(std::type_index type) { Remove(type); }

    template <typename T> T* Get() const
    {
        engine::Object* object = Get(std::type_index(typeid(T)));
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr) {
            throw std::runtime_error("Context: the object stored under " + TypeName(typeid(T)) + " is a " +
                                     TypeName(typeid(*object)));
        }
        return typed;
    }
    // Throws std::out_of_range naming the type when nothing is stored under it.
    engine::Object* Get(std::type_index type) const;
    bool Has(std::type_index type) const { return _index.contains(MakeKey(type)); }

    // Disposes every stored disposable except this context, each object once, then empties the map.
    void Dispose() override;

    std::size_t Count() const { return _entries.size(); }
    // The keys in map order.
    std::vector<std::type_index> Keys() const;
    // The stored values in map order (the context itself included).
    std::vector<engine::Object*> Values() const;

private:
    struct Key {
        std::type_index type;
        std::size_t hash;
        bool operator==(const Key& other) const { return type == other.type; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.hash; }
    };
    static Key MakeKey(std::type_index type) { return Key{type, type.hash_code()}; }
    engine::Object* Find(const Key& key) const;

    struct Entry {
        std::type_index type;
        Ref value;
    };

    template <typename T> static std::type_index TypeOf(const std::shared_ptr<T>& object)
    {
        return TypeOf(object.get());
    }
    template <typename T> static std::type_index TypeOf(T* object)
    {
        if (object == nullptr) {
            throw std::invalid_argument("Context: absent object");
        }
        return std::type_index(typeid(*object));
    }

    template <typename T> static Ref ToRef(std::shared_ptr<T> object)
    {
        return std::static_pointer_cast<engine::Object>(std::move(object));
    }
    template <typename T> static Ref ToRef(T* object) { return Ref(Ref(), static_cast<engine::Object*>(object)); }

    template <typename Object> void InstallOne(Object&& object)
    {
        // The key first: making the reference may move the object's pointer away.
        std::type_index type = TypeOf(object);
        Put(type, ToRef(std::forward<Object>(object)));
    }

    void Put(std::type_index type, Ref value);
    void Remove(std::type_index type);
    void PutSelf();

    std::vector<Entry> _entries;
    std::unordered_map<Key, std::size_t, KeyHash> _index;
};

} // namespace Injection
