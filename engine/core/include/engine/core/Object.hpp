// Base of every engine and game object that can be installed, injected or found by type.
#pragma once

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

// Mixed in by objects that release something when they are torn down (a context disposes its services).
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine
