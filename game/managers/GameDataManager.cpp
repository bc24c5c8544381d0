/*
 * Keeps the run's data in one lazily made instance, reached through a function-local slot, beside
 * static test fields that live outside it.
 */
#include "game/managers/GameDataManager.hpp"

#include <memory>

namespace {

std::unique_ptr<GameDataManager>& Slot()
{
    static std::unique_ptr<GameDataManager> instance;
    return instance;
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
    // Destroys the old instance, so a reference obtained from Instance() earlier must not be used
    // afterwards. The static fields survive the swap and are cleared separately.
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
