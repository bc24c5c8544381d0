/*
 * Pins down which values of the shared game data object start at zero, which ones ResetData clears
 * and which ones survive it. The object is a process-wide singleton, so the fixture resets it
 * before and after each test and no case sees values left by another. The cases write the public
 * fields directly, call a reset, then read the fields back.
 */
#include "game/managers/GameDataManager.hpp"

#include <gtest/gtest.h>

namespace {

class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameDataManager::ResetForTests(); }
    void TearDown() override { GameDataManager::ResetForTests(); }
};

TEST_F(GameDataManagerTest, InstanceIsOneObjectThatStartsAtZero)
{
    GameDataManager& data = GameDataManager::Instance();
    EXPECT_EQ(&data, &GameDataManager::Instance());
    EXPECT_EQ(data.GameModelType(), GameModelType::Level);
    EXPECT_FALSE(data.AllreadyEnterLevel);
    EXPECT_EQ(data.ClickIndex, 0);
    EXPECT_FALSE(data.LevelObj);
    EXPECT_FALSE(data.CurLevelScene);
}

TEST_F(GameDataManagerTest, ResetDataClearsThePerLevelCountersOnly)
{
    GameDataManager& data = GameDataManager::Instance();
    // Each field gets a non-zero or true value first, so a zero afterwards can only come from
    // ResetData and a kept value can't be mistaken for a default.
    data.AllreadyEnterLevel = true;
    data.RestartCount = 2;
    data.CurLevelEnterTime = 10;
    data.CurLevelEndTime = 40;
    data.CurNextLevelBtnClickTime = 45;
    data.AddPillarClickCount = 1;
    data.StepBackClickCount = 3;
    data.ClickIndex = 12;
    data.ClickTime = 38;
    data.LastClickTime = 36;
    data.currentSpecialLevelIndex = 2;
    data.IsStartSpecialLevelModel = true;
    data.CurSpecialLevelTime = 90;
    data.isReadlyShowSpecialTip = true;
    data.ChangeGameModel(GameModelType::SpecialLevel);

    data.ResetData();

    EXPECT_FALSE(data.AllreadyEnterLevel);
    for (int counter : {data.RestartCount, data.CurLevelEnterTime, data.CurLevelEndTime, data.CurNextLevelBtnClickTime,
                        data.AddPillarClickCount, data.StepBackClickCount, data.ClickIndex, data.ClickTime}) {
        EXPECT_EQ(counter, 0);
    }
    // LastClickTime survives although ClickTime doesn't: 38 becomes 0 while 36 stays. The
    // special-level values and the chosen model also carry over.
    EXPECT_EQ(data.LastClickTime, 36);
    EXPECT_EQ(data.currentSpecialLevelIndex, 2);
    EXPECT_TRUE(data.IsStartSpecialLevelModel);
    EXPECT_EQ(data.CurSpecialLevelTime, 90);
    EXPECT_TRUE(data.isReadlyShowSpecialTip);
    EXPECT_EQ(data.GameModelType(), GameModelType::SpecialLevel);
}

TEST_F(GameDataManagerTest, ResetForTestsStartsFresh)
{
    GameDataManager::Instance().LastClickTime = 5;
    // The nickname is a static member, so a fresh instance alone would not clear it; ResetForTests
    // has to empty it as well.
    GameDataManager::testNickName = "tester";
    GameDataManager::ResetForTests();
    EXPECT_EQ(GameDataManager::Instance().LastClickTime, 0);
    EXPECT_TRUE(GameDataManager::testNickName.empty());
}

} // namespace
