/*
 * Checks what GameConfig does once it is filled: pricing skins, building lookup maps in Init,
 * finding skins and asking for guides. Most objects are put together by hand, with no file
 * involved, and Init has to run before the maps or the skin lookups are used. The fixed interface
 * texts and the developer-mode setting are checked here as well.
 */
#include "game/config/GameConfig.hpp"
#include "game/config/Lang.hpp"

#include "LogCapture.hpp"
#include "game/GameConstants.hpp"

#include <engine/base/Settings.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using Game::Config::GameConfig;
using Game::Config::GuideInfo;
using Game::Config::PlayerConfig;
using gs::test::LogCapture;

TEST(GameConfigTest, PriceTable)
{
    GameConfig config;
    // The price is 250 times 1.3 to the power of the index, cut to an integer at the end: index 2
    // gives 422.5 and so 422, index 3 gives 549.25 and so 549. Multiplying the cut price instead
    // would give 422 * 1.3 = 548.
    const int expected[] = {250, 325, 422, 549, 714, 928, 1206, 1568};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(config.GetPlayerPrice(k), expected[k]) << "index " << k;
    }
    EXPECT_EQ(config.GetPlayerPrice(1000), INT_MIN) << "infinite";
    // About 3.3e11, too large for an int. Both overflows must give INT_MIN, because converting
    // such a value directly is undefined.
    EXPECT_EQ(config.GetPlayerPrice(80), INT_MIN) << "finite but beyond the int range";
}

TEST(GameConfigTest, InitOverwritesIndexAndPriceAndBuildsTheMaps)
{
    GameConfig config;
    config.Players.resize(3);
    for (PlayerConfig& player : config.Players) {
        player.Index = 77;
        player.Price = 5;
    }
    config.Grounds.resize(2);
    config.Grounds[1].Index = 9;
    // Level 4 and guide type 1 appear twice: the later entry wins, leaving two levels in the map.
    config.LevelConfig.LevelInfos = {{4, "first"}, {5, "other"}, {4, "later"}};
    config.guideInfos = {GuideInfo{1, 1, "a", 0, true}, GuideInfo{1, 2, "b", 0, true}};
    config.Init();

    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(config.Players[k].Index, k);
        // The maps point into the vectors, so resizing Players after Init would leave these
        // pointers dangling.
        EXPECT_EQ(config.PlayersMap.at(k), &config.Players[k]);
    }
    EXPECT_EQ(config.Players[0].Price, 250);
    EXPECT_EQ(config.Players[1].Price, 325);
    EXPECT_EQ(config.Players[2].Price, 422);
    EXPECT_EQ(config.Grounds[1].Index, 1);
    EXPECT_EQ(config.GroundMap.at(1), &config.Grounds[1]);
    EXPECT_EQ(config.LevelInfosMap.size(), 2u);
    EXPECT_EQ(config.LevelInfosMap.at(4)->LevelText, "later");
    EXPECT_EQ(config.GuideInfosMap.at(1)->GuideText, "b");
    EXPECT_TRUE(config.OtherPlayerMap.empty());
}

TEST(GameConfigTest, SkinLookups)
{
    GameConfig config;
    config.Players.resize(1);
    config.Init();
    LogCapture log;

    EXPECT_EQ(config.GetDefaultPlayer(), &config.Players[0]);
    EXPECT_EQ(config.GetPlayerConfigByPlayerId(0), &config.Players[0]);
    EXPECT_TRUE(log.Lines().empty());

    // The second default is index 1, which a list of one skin lacks; a miss logs an error and
    // returns null.
    EXPECT_EQ(config.GetSecondDefaultPlayer(), nullptr);
    EXPECT_EQ(config.GetPlayerConfigByPlayerId(-3), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"can not find PlayerConfig,index:1", "can not find PlayerConfig,index:-3"}));
}

TEST(GameConfigTest, HasGuideInCurLevel)
{
    GameConfig config;
    for (int type : {-1, 0, 5}) {
        EXPECT_FALSE(config.HasGuideInCurLevel(type, 1)) << "an empty list has no guide";
    }

    // The second guide is inactive and still counts below, so isActive plays no part in the
    // answer.
    config.guideInfos = {GuideInfo{0, 1, "", 0, true}, GuideInfo{7, 3, "", 0, false}};
    EXPECT_TRUE(config.HasGuideInCurLevel(0, 1));
    EXPECT_FALSE(config.HasGuideInCurLevel(0, 3));
    EXPECT_TRUE(config.HasGuideInCurLevel(1, 3)) << "by position, not by GuideType";
    // Once the list has entries, a position outside it throws, unlike the empty list above.
    EXPECT_THROW(config.HasGuideInCurLevel(2, 3), std::out_of_range);
    EXPECT_THROW(config.HasGuideInCurLevel(-1, 1), std::out_of_range);
}

TEST(GameConfigTest, FixedTexts)
{
    using Game::Config::Lang;
    EXPECT_EQ(Lang::LevelDesc(), "Level");
    EXPECT_EQ(Lang::BuyDesc(), "购买");
    EXPECT_EQ(Lang::SelectDesc(), "选择");
    EXPECT_EQ(Lang::BuyNowDesc(), "立刻购买!");
    EXPECT_EQ(Lang::NextDesc(), "下一关");
    EXPECT_EQ(Lang::EarnedDesc(), "已挣得");
}

// Developer tools are a setting; players' optimised builds leave them off unless it says otherwise.
TEST(GameConfigTest, DeveloperModeFollowsItsSettingThenTheBuild)
{
    const std::string key(Game::GameConstants::DeveloperSetting);
    // Settings outlast a single test, so a leftover value must go before the build's default can
    // be seen, and again at the end.
    engine::Settings::Remove(key);
#ifdef NDEBUG
    EXPECT_FALSE(Game::GameConstants::IsDeveloperDevice());
#else
    EXPECT_TRUE(Game::GameConstants::IsDeveloperDevice());
#endif
    for (const auto& [value, on] : {std::pair{"on", true}, {"off", false}, {"yes", false}}) {
        engine::Settings::Set(key, value);
        EXPECT_EQ(Game::GameConstants::IsDeveloperDevice(), on) << value;
    }
    engine::Settings::Remove(key);
}

} // namespace
