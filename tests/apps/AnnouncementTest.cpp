// What a screen reader hears while the game is played through the headless driver: every lift, move, put-back,
// refusal, reveal, completed column, stuck board and won level is one line, in order, with the columns the player
// tapped numbered from 1.
#include "DriverFixture.hpp"
#include "LevelBot.hpp"

#include "game/managers/Announcer.hpp"

#include <engine/core/Screen.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Announcements : public gs::test::DriverFixture {
protected:
    void Start(int level)
    {
        _driver = std::make_unique<gs::cli::Driver>();
        Send("set screen 390x844");
        Send("set level " + std::to_string(level));
        Send("frames 1");
        _driver->GetRuntime()->Prefs().SetInt("guide", 1);
        // The bot retries refused words itself.
        _bot = std::make_unique<gs::soak::LevelBot>(
            [this](const std::string& line) { return nlohmann::json::parse(_driver->Execute(line)); });
        _bot->StartLevel();
    }
    void TearDown() override
    {
        _bot.reset();
        DriverFixture::TearDown();
    }

    // The lines announced since the last call, oldest first.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> lines;
        const std::string prefix(Game::Managers::Announcer::LogPrefix);
        // Named: a range over a member of a temporary would outlive it.
        const nlohmann::json log = Send("log");
        for (const nlohmann::json& line : log["lines"]) {
            const std::string text = line["text"].get<std::string>();
            if (text.starts_with(prefix)) {
                lines.push_back(text.substr(prefix.size()));
            }
        }
        return lines;
    }

    std::unique_ptr<gs::soak::LevelBot> _bot;
};

struct Taps {
    const char* name;
    int level;
    // Driver words, each given time to land; a bare number taps that column.
    std::vector<std::string> words;
    std::vector<std::string> heard;
};

class AnnouncedTaps : public Announcements, public ::testing::WithParamInterface<Taps> {};

TEST_P(AnnouncedTaps, SayWhatThePlayDid)
{
    Start(GetParam().level);
    Heard();
    for (const std::string& word : GetParam().words) {
        Send(word.find(' ') == std::string::npos ? "tap-column " + word : word);
        Send("frames 60");
    }
    EXPECT_EQ(Heard(), GetParam().heard);
}

// Level 5: columns 1 to 4 full, 5 and 6 empty, column 3 topped by two of a kind. Level 3: column 3 holds two
// hidden figures under two shown ones. Level 8: four moves leave no way forward.
INSTANTIATE_TEST_SUITE_P(
    Play, AnnouncedTaps,
    ::testing::Values(Taps{"LiftAndMove", 5, {"0", "4"}, {"拿起第1列的1个棋子", "从第1列移到第5列"}},
                      Taps{"RunOfTwo", 5, {"2", "4"}, {"拿起第3列的2个棋子", "从第3列移到第5列"}},
                      Taps{"PutBack", 5, {"0", "0"}, {"拿起第1列的1个棋子", "放回第1列"}},
                      Taps{"Refused", 5, {"0", "1"}, {"拿起第1列的1个棋子", "不能放到第2列，已放回第1列"}},
                      Taps{"Reveal",
                           3,
                           {"2", "3", "2", "4"},
                           {"拿起第3列的1个棋子", "从第3列移到第4列", "拿起第3列的1个棋子", "从第3列移到第5列",
                            "第3列翻开了1个棋子"}},
                      Taps{"StepBack",
                           5,
                           {"0", "4", "click GamePlayHudView/stepBackButton"},
                           {"拿起第1列的1个棋子", "从第1列移到第5列", "后退了一步"}},
                      Taps{"NothingToStepBack", 5, {"click GamePlayHudView/stepBackButton"}, {"还没有可以回退的步子"}},
                      Taps{"AddPillar", 4, {"click GamePlayHudView/btnRoot/addPillarButton"}, {"备用柱加高到1段"}},
                      Taps{"NoWayForward",
                           8,
                           {"3", "7", "1", "6", "7", "1", "3", "7"},
                           {"拿起第4列的1个棋子", "从第4列移到第8列", "拿起第2列的1个棋子", "从第2列移到第7列",
                            "拿起第8列的1个棋子", "从第8列移到第2列", "拿起第4列的1个棋子", "从第4列移到第8列",
                            "这一局已经走不通了"}}),
    [](const ::testing::TestParamInfo<Taps>& info) { return std::string(info.param.name); });

TEST_F(Announcements, AWonLevelIsSaidWithItsColumnsAndTheRewardItPays)
{
    Start(5);
    EXPECT_EQ(Heard(), std::vector<std::string>{"第5关，共6列"});
    const int cashBefore = _bot->State()["cash"].get<int>();
    _bot->FinishLevel();
    _bot->CloseLevelComplete();
    const nlohmann::json next = _bot->State();
    const int paid = next["cash"].get<int>() - cashBefore;
    // The spare column is counted once it stands.
    int shown = 0;
    for (const nlohmann::json& column : next["columns"]) {
        shown += column["spare"].get<bool>() && column["segments"].get<int>() == 0 ? 0 : 1;
    }
    const std::vector<std::string> heard = Heard();
    // Every kind's column is said once, as it fills, then the level with what it paid, then the next level.
    std::vector<std::string> kept;
    for (const std::string& line : heard) {
        if (line.ends_with("列已集齐") || line.find("关") != std::string::npos) {
            kept.push_back(line.ends_with("列已集齐") ? "column" : line);
        }
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"column", "column", "column", "column",
                                              "第5关完成，奖励" + std::to_string(paid) + "金币",
                                              "第6关，共" + std::to_string(shown) + "列"}));
}

} // namespace
