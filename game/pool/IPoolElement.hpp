// What a pooled object does when it goes back into its pool.
#pragma once

namespace Game {

class IPoolElement {
public:
    virtual ~IPoolElement() = default;
    virtual void PoolReset() = 0;
};

} // namespace Game
