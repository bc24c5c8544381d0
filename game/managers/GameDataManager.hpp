// What the game knows only for the current run: board mode, level scene objects, per-level counters.
#pragma once

#include "game/utils/GameModelType.hpp"
#include "game/utils/SceneRef.hpp"

#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>

#include <string>

class GameDataManager {
public:
    // Created on first use and kept for the process.
    static GameDataManager& Instance();
    // Replaces the instance with a fresh one, so each test starts from zero.
    static void ResetForTests();

    // Clears the per-level counters between levels; LastClickTime and the rest keep their values.
    void ResetData();
    void ChangeGameModel(::GameModelType type) { m_GameModelType = type; }

    ::GameModelType GameModelType() const { return m_GameModelType; }
    void SetGameModelType(::GameModelType type) { m_GameModelType = type; }

    bool AllreadyEnterLevel = false;
    int RestartCount = 0;
    // Seconds since application start.
    int CurLevelEnterTime = 0;
    int CurLevelEndTime = 0;
    int CurNextLevelBtnClickTime = 0;
    int AddPillarClickCount = 0;
    int StepBackClickCount = 0;
    int ClickIndex = 0;
    int ClickTime = 0;
    int LastClickTime = 0;
    bool isGetAvatarUrl = false;
    bool canGetFriend = false;
    SceneRef CurLevelScene;
    engine::NodeHandle CurLevelRootTran;
    engine::NodeHandle LevelObj;
    engine::NodeHandle SpecialLevelObj;
    bool isReadlyShowSpecialTip = false;
    bool isReadlyShowHardTip = false;
    int currentSpecialLevelIndex = 0;
    bool IsStartSpecialLevelModel = false;
    // Seconds left in the running special challenge.
    int CurSpecialLevelTime = 0;

    // Process-wide test player shown by the leaderboard panel; testAvatarImg is a picture address.
    static std::string testNickName;
    static std::string testAvatarUrl;
    static std::string testAvatarImg;

private:
    ::GameModelType m_GameModelType = ::GameModelType::Level;
};
