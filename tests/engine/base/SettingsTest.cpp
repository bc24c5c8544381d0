/*
 * Checks how settings are loaded from JSON files, overridden and looked up, together with the
 * error lines that failures log. Settings live behind static functions, so the fixture clears them
 * around each test. It also supplies a temporary folder for the files and a log capture, which
 * shows both that errors are reported and that successful calls stay silent.
 */
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <engine/base/Settings.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::LogLevel;
using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }

    std::string WriteFile(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before a test loads the file.
        std::ofstream(_path, std::ios::binary) << text;
        return _path.string();
    }

    // Must stay above _path, whose initializer calls Root() on it; members are initialized in
    // declaration order.
    gs::test::TempContentFolder _folder;
    std::filesystem::path _path = _folder.Root() / "settings.json";
    gs::test::LogCapture _log;
};

TEST_F(SettingsTest, LoadsFlatAndNestedKeysAndSetOverrides)
{
    const std::string path =
        WriteFile(R"({"ads.app_id": "0012345", "verify": {"game_id": "01234", "retry": 3, "on": true}})");
    ASSERT_TRUE(Settings::LoadFile(path));
    // Quoted digits keep their leading zeros.
    EXPECT_EQ(Settings::Get("ads.app_id"), "0012345");
    // Nested objects are flattened by joining the keys with a dot.
    EXPECT_EQ(Settings::Get("verify.game_id"), "01234");
    // Numbers and booleans are read back as text.
    EXPECT_EQ(Settings::Get("verify.retry"), "3");
    EXPECT_EQ(Settings::Get("verify.on"), "true");

    Settings::Set("verify.game_id", "99999");
    EXPECT_EQ(Settings::Get("verify.game_id"), "99999");
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SettingsTest, MissingKeyIsAnErrorUnlessAFallbackIsGiven)
{
    // Neither an explicit fallback nor Find logs anything; only the plain Get below does.
    EXPECT_EQ(Settings::Get("nothing", "dflt"), "dflt");
    EXPECT_FALSE(Settings::Find("nothing").has_value());
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_EQ(Settings::Get("nothing"), "");
    EXPECT_EQ(_log.Texts(LogLevel::Error), std::vector<std::string>{"Settings: no value for \"nothing\""});
}

TEST_F(SettingsTest, BadFilesAreNamedAndTakeNothing)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // In the first text the stray brace follows seven characters on the third line, hence column
    // 8. The last two put a valid "a" before the bad key, so storing entries as they are read
    // would overwrite "kept".
    const Case cases[] = {
        {"{\n  \"a\": \"1\",\n  \"b\": }", "not valid JSON at line 3, column 8"},
        {"[1, 2]", "the top level must be an object, not array"},
        {R"({"a": "1", "b": [1]})", "\"b\" must be a string, number, boolean or object, not array"},
        {R"({"a": "1", "c": {"d": null}})", "\"c.d\" must be a string, number, boolean or object, not null"},
    };
    for (const Case& c : cases) {
        Settings::Clear();
        // Each case expects exactly one error line, so the previous one has to go.
        _log.Clear();
        Settings::Set("a", "kept");
        const std::string path = WriteFile(c.text);
        EXPECT_FALSE(Settings::LoadFile(path)) << c.text;
        EXPECT_EQ(_log.Texts(LogLevel::Error), std::vector<std::string>{"Settings: " + path + ": " + c.error});
        EXPECT_EQ(Settings::Get("a"), "kept") << "a refused file changes nothing";
    }
}

TEST_F(SettingsTest, MissingFileIsAnError)
{
    const std::string path = (_folder.Root() / "no_such_settings.json").string();
    EXPECT_FALSE(Settings::LoadFile(path));
    EXPECT_EQ(_log.Texts(LogLevel::Error), std::vector<std::string>{"Settings: " + path + ": cannot be opened"});
}

} // namespace
