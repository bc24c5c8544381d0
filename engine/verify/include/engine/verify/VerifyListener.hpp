// Receives the outcome of a player verification, on the main thread.
#pragma once

#include "engine/verify/VerifyUser.hpp"

#include <string>

namespace engine {

class VerifyListener {
public:
    virtual ~VerifyListener() = default;
    virtual void OnFailed(int code, const std::string& message) = 0;
    // `user` may be null; it lives only for the call.
    virtual void OnSucceed(const VerifyUser* user) = 0;
};

} // namespace engine
