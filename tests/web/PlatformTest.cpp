// What every build (desktop, sanitizers, browser) must give the engine alike: exceptions that
// cross frames, the same log texts, the bundled headers, and a file system with atomic renames.
#include "LogCapture.hpp"

#include <engine/base/EngineLog.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Recurses so that the exception has to unwind through several frames: a depth of 8 makes nine
// calls before the catch is reached.
[[noreturn]] void ThrowDeep(int depth)
{
    if (depth == 0) {
        throw std::runtime_error("deep failure");
    }
    ThrowDeep(depth - 1);
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Platform, ExceptionKeptAndRethrownLogsReadableTypeName)
{
    std::exception_ptr kept;
    try {
        ThrowDeep(8);
    } catch (...) {
        // The pointer keeps the exception alive after the handler ends, so it can be logged later.
        kept = std::current_exception();
    }
    ASSERT_TRUE(kept);

    gs::test::LogCapture log;
    engine::EngineLog::Exception(kept);
    // An int is not derived from std::exception and has no message, so the fixed text is expected.
    engine::EngineLog::Exception(std::make_exception_ptr(42));
    const std::vector<std::string> expected = {"std::runtime_error: deep failure", "unknown exception"};
    EXPECT_EQ(log.Texts(engine::LogLevel::Exception), expected);
}

TEST(Platform, JsonParseErrorsAreCatchableAndUnicodeSurvives)
{
    EXPECT_THROW({ [[maybe_unused]] const auto broken = nlohmann::json::parse("{\"a\": [1, 2,"); },
                 nlohmann::json::parse_error);
    const auto parsed = nlohmann::json::parse(R"({"text": "关卡", "n": -7, "f": 0.5})");
    EXPECT_EQ(parsed.at("text").get<std::string>(), "关卡");
    EXPECT_EQ(parsed.at("n").get<int>(), -7);
    // Writing the value out and parsing it again must give an equal value, Chinese text included.
    EXPECT_EQ(nlohmann::json::parse(parsed.dump()), parsed);
}

TEST(Platform, GlmQuaternionRotation)
{
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // In a right-handed system a quarter turn about +Y takes +X to -Z; the sign would expose a
    // turn the other way.
    const glm::vec3 rotated = turn * glm::vec3(1, 0, 0);
    EXPECT_NEAR(rotated.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotated.z, -1.0f, 1e-5f);
}

TEST(Platform, FileWrittenThenRenamedOverOldOne)
{
    namespace fs = std::filesystem;
    // The random suffix keeps runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("gs-platform-" + std::to_string(std::random_device{}()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path target = dir / "store.json";
    const fs::path fresh = dir / "store.json.new";
    // The temporary stream closes at the end of this statement, so the old file is complete before
    // it is replaced.
    std::ofstream(target) << "old";
    {
        // The block closes the stream before the rename, which on some systems fails while the
        // file is open.
        std::ofstream out(fresh, std::ios::binary);
        out << "new 新";
        out.flush();
        ASSERT_TRUE(out.good());
    }
    fs::rename(fresh, target);
    EXPECT_EQ(ReadAll(target), "new 新");
    EXPECT_FALSE(fs::exists(fresh));
    fs::remove_all(dir);
}
