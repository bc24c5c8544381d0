// A player's data folder with a damaged or odd store, met through the headless driver: what the HUD shows, what
// is kept beside the store, and what the next start finds.
#include "Driver.hpp"
#include "LogCapture.hpp"

#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DamagedStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _data = fs::temp_directory_path() /
                ("gs_damaged_store_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(_data);
        fs::create_directories(_data);
    }
    void TearDown() override
    {
        _driver.reset();
        fs::remove_all(_data);
    }

    void WriteStore(const std::string& bytes) const { std::ofstream(_data / "prefs.json", std::ios::binary) << bytes; }
    void WriteRecord(const std::string& record, const json& ints = json::object()) const
    {
        WriteStore(json{{"version", 1}, {"ints", ints}, {"strings", {{"model", record}}}}.dump());
    }

    // A new game on the folder, started and on its first level.
    void Start()
    {
        _driver.reset();
        _driver = std::make_unique<gs::cli::Driver>();
        const std::vector<std::string> lines = {"set screen 1440x1920", "set data-dir " + _data.string(), "frames 10",
                                                "click startBtn", "frames 20"};
        for (const std::string& line : lines) {
            ASSERT_TRUE(Run(line).value("ok", false)) << line;
        }
    }
    json Run(const std::string& line) { return json::parse(_driver->Execute(line)); }
    std::string Shown(const std::string& node) { return Run("node " + node).value("text", "<no text>"); }
    std::vector<std::string> Beside(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_data)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path _data;
    std::unique_ptr<gs::cli::Driver> _driver;
};

// One member of the wrong kind, and a skin this build does not have: the rest of the progress is on screen, the
// record is kept aside once and each fault is told once, however often the level is reset.
TEST_F(DamagedStoreTest, AWrongKindMemberCostsThatMemberOnlyAndIsKeptAsideOnce)
{
    const std::string record = R"({"SelectedPlayer":99,"Cash":"50","Level":7,"TrulyLevel":7,"stepBackCount":4})";
    WriteRecord(record);
    gs::test::LogCapture log;
    Start();
    // The player is told on screen that the progress came from a damaged save.
    EXPECT_EQ(Run("state").value("playerNotice", ""), "存档有损坏，已恢复能读出的进度");
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level7");
    EXPECT_EQ(Shown("GamePlayHudView/stepBackButton/stepBackCountText"), "4");
    EXPECT_EQ(Run("state").value("trulyLevel", 0), 7);
    for (int reset = 0; reset < 3; ++reset) {
        Run("click GamePlayHudView/resetButton");
        Run("frames 30");
    }
    EXPECT_EQ(Run("state").value("level", 0), 7);
    const auto copies = Beside("prefs.json.model.corrupt-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(copies[0]), record);
    int wrongKind = 0;
    int missingSkin = 0;
    for (const std::string& line : log.Texts()) {
        wrongKind += line.find(R"(member "Cash" is not a 32-bit integer)") != std::string::npos;
        missingSkin += line.find("Saved skin 99 has no configuration entry") != std::string::npos;
    }
    EXPECT_EQ(wrongKind, 1);
    EXPECT_EQ(missingSkin, 1);
    // Told once: the notice of the first load is not raised again by the resets.
    EXPECT_TRUE(_driver->GetRuntime()->Prefs().TakeProblems().empty());

    // Whatever the game saved since, the next start is still at level 7.
    Start();
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level7");
}

TEST_F(DamagedStoreTest, OddStoredValuesAreShownHeldInRange)
{
    WriteRecord(R"({"Level":-5,"TrulyLevel":-5,"Cash":-100,"stepBackCount":-3,"addPillarCount":-2})");
    Start();
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level1");
    EXPECT_EQ(Shown("GamePlayHudView/cashText"), "0");
    EXPECT_EQ(Shown("GamePlayHudView/stepBackButton/stepBackCountText"), "0");
    EXPECT_TRUE(Beside("prefs.json.model.corrupt-").empty()) << "a number out of range is no damage";
}

// A store far beyond anything the game writes is moved aside unread; a huge value of a key the game does not know
// is copied aside and never written again.
TEST_F(DamagedStoreTest, OversizedStoresAndValuesAreKeptAsideAndLeaveTheSavesSmall)
{
    const std::string huge = json{{"version", 1}, {"strings", {{"x", std::string(5 << 20, 'a')}}}}.dump();
    WriteStore(huge);
    Start();
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level1");
    const auto moved = Beside("prefs.json.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), huge.size());
    _driver.reset();

    fs::remove(moved[0]);
    WriteStore(
        json{{"version", 1},
             {"strings", {{"model", R"({"Level":4,"TrulyLevel":4,"Cash":30})"}, {"x", std::string(200 * 1024, 'b')}}}}
            .dump());
    Start();
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level4");
    EXPECT_EQ(Run("state").value("playerNotice", ""), "存档有损坏，已恢复能读出的进度");
    ASSERT_TRUE(_driver->GetRuntime()->Prefs().Save());
    EXPECT_LT(fs::file_size(_data / "prefs.json"), 4096u);
    ASSERT_EQ(Beside("prefs.json.x.corrupt-").size(), 1u);
}

TEST_F(DamagedStoreTest, ALockFileThatIsALinkIsNotFollowed)
{
    WriteRecord(R"({"Level":3,"TrulyLevel":3})");
    const fs::path target = _data / "planted";
    fs::create_symlink(target, _data / "prefs.json.lock");
    Start();
    EXPECT_EQ(Shown("GamePlayHudView/lvlText"), "Level3");
    ASSERT_TRUE(_driver->GetRuntime()->Prefs().Save());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(_data / "prefs.json.lock"));
}

} // namespace
