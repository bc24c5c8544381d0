/*
 * Keeps one set of run-only values in a slot of the current engine context, created when first
 * asked for. The three test strings are static members, so they sit outside that slot and are
 * shared across contexts.
 */
#include "game/managers/GameDataManager.hpp"

#include <memory>

#include <engine/base/EngineContext.hpp>

namespace {

// Kept in the run's engine context: every run starts without one and nothing of it carries into the next.
struct GameDataManagerSlot {
    std::unique_ptr<GameDataManager> instance;
};

std::unique_ptr<GameDataManager>& Slot()
{
    return engine::EngineContext::Current().Get<GameDataManagerSlot>().instance;
}

} // namespace

std::string GameDataManager::testNickName;
std::string GameDataManager::testAvatarUrl;
std::string GameDataManager::testAvatarImg;

GameDataManager& GameDataManager::Instance()
{
    auto& instance = Slot();
    if (!instance) {
        instance = std::make_unique<GameDataManager>();
    }
    return *instance;
}

void GameDataManager::ResetForTests()
{
    // The old object is destroyed here, so a reference taken from Instance() earlier must not be
    // used afterwards. The static strings are not part of it and need their own clearing.
    Slot() = std::make_unique<GameDataManager>();
    testNickName.clear();
    testAvatarUrl.clear();
    testAvatarImg.clear();
}

void GameDataManager::ResetData()
{
    AllreadyEnterLevel = false;
    RestartCount = 0;
    CurLevelEnterTime = 0;
    CurLevelEndTime = 0;
    CurNextLevelBtnClickTime = 0;
    AddPillarClickCount = 0;
    StepBackClickCount = 0;
    ClickIndex = 0;
    ClickTime = 0;
}
