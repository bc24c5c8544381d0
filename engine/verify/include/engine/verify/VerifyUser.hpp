// The player record the verification service hands over on success.
#pragma once

#include <string>

namespace engine {

class VerifyUser {
public:
    std::string userId;
    int age = 0;
    bool isAdult = false;

    // The record's default text form: its type name, never its data.
    std::string ToString() const { return "engine::VerifyUser"; }
};

} // namespace engine
