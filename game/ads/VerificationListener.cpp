/*
 * Receives the outcome of the check that GameLanch::Start begins: two failure codes quit the
 * application, and other outcomes at most leave a log line.
 */
#include "game/ads/VerificationListener.hpp"

#include <engine/base/Application.hpp>
#include <engine/base/EngineLog.hpp>

namespace Game {

void VerificationListener::OnFailed(int code, const std::string& message)
{
    // 2003 and 2005: the player may not play now.
    if (code == 2003 || code == 2005) {
        engine::Application::Quit();
        return;
    }
    engine::EngineLog::Info("登陆失败 " + message);
}

void VerificationListener::OnSucceed(const engine::VerifyUser* user)
{
    // A success may come without a user, in which case nothing is logged.
    if (user) {
        engine::EngineLog::Info("登录成功 " + user->ToString());
    }
}

} // namespace Game
