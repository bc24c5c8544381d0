// Answers the player-verification service: some refusals end the application, the rest are only logged.
#pragma once

#include <engine/verify/VerifyListener.hpp>

#include <string>

namespace Game {

class VerificationListener : public engine::VerifyListener {
public:
    void OnFailed(int code, const std::string& message) override;
    void OnSucceed(const engine::VerifyUser* user) override;
};

} // namespace Game
