// The store's value rules, its save discipline and the process-wide current store.
#include "LogCapture.hpp"
#include "TempFolder.hpp"

#include <engine/base/Installed.hpp>
#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::FilePrefsBackend;
using engine::LogLevel;
using engine::MemoryPrefsBackend;
using engine::PrefsStore;

namespace {

// Each call builds a new store that loads from the folder, so calling it again after the previous
// store is gone stands for a restart of the game.
std::unique_ptr<PrefsStore> OpenFolder(const std::string& folder)
{
    return std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(engine::FilePrefsSettings{folder}));
}

// Paired by index with kOddStrings, so both arrays need the same length. The key with an embedded
// NUL needs its explicit length of 10; built from the bare literal it would end after "nul".
const std::string kOddKeys[] = {
    "", "model", "3PlayerBeenBought", "关卡 \"完成\"\n\t\\", std::string("nul\0inside", 10), "😀/..\\prefs.json",
};

const std::string kOddStrings[] = {
    "",
    R"({"Cash":120,"LevelPassNumStr":"3:2,7:1,"})",
    "恭喜过关！获得<sprite=\"CashIcon\" index=0>",
    "line one\nline two\r\n\ttabbed \\ backslash \"quoted\"",
    std::string("\0\x01\x1f\x7f", 4),
    "\xF0\x9F\x98\x80 \xEF\xBF\xBF",
};

} // namespace

TEST(PrefsStore, EveryTypeAndOddTextSurvivesASaveAndAReload)
{
    gs::test::TempFolder folder;
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // Covers values that text formats often lose: the sign of zero, the smallest subnormal, the
    // infinities and NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        // The inner scope destroys this store before the folder is opened again; a second store on
        // a folder still in use would be refused its saves and log about it.
        auto store = OpenFolder(folder.Path());
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store->SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
            store->SetString(kOddKeys[i], kOddStrings[i]);
        }
        ASSERT_TRUE(store->Save());
    }
    gs::test::LogCapture capture;
    auto reloaded = OpenFolder(folder.Path());
    EXPECT_TRUE(capture.Lines().empty());
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // The default 42 is none of the stored values, so a key that was lost cannot pass by
        // accident.
        EXPECT_EQ(reloaded->GetInt("int" + std::to_string(i), 42), ints[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = reloaded->GetFloat("float" + std::to_string(i), 42.0f);
        // NaN is unequal even to itself, so it needs its own check. The sign is compared
        // separately below because -0.0f == 0.0f holds.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, floats[i]) << i;
            EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
        }
    }
    for (std::size_t i = 0; i < std::size(kOddKeys); ++i) {
        EXPECT_EQ(reloaded->GetString(kOddKeys[i], "absent"), kOddStrings[i]) << i;
    }
    // 5 ints, 8 floats and 6 strings make 19 entries. A different count would mean that keys were
    // merged, lost or added on the way.
    EXPECT_EQ(reloaded->Entries().size(), std::size(ints) + std::size(floats) + std::size(kOddKeys));
}

TEST(PrefsStore, AKeyHasOneTypeAndOtherGettersGiveTheirDefault)
{
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // Taken before the move, since backend is null afterwards. The pointer is used only while
    // store, which owns the backend, is alive.
    auto* memory = backend.get();
    PrefsStore store(std::move(backend));
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k", 7), 5);
    // There is no conversion between types: the stored 5 does not come back as 5.0, the caller's
    // default does.
    EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    // Setting a key with another type replaces the old value, so the integer 5 is gone and not
    // kept beside the string.
    store.SetString("k", "x");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k"), "x");

    store.SetFloat("k", 0.5f);
    EXPECT_EQ(store.GetString("k"), "");
    EXPECT_EQ(store.GetInt("k"), 0);
    EXPECT_EQ(store.GetFloat("k"), 0.5f);

    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_FALSE(store.HasKey("K"));
    EXPECT_EQ(store.GetInt("missing", -3), -3);

    ASSERT_TRUE(store.Save());
    // The new backend starts from what the first one stored, so this checks that the type of a key
    // survives a save too.
    PrefsStore reloaded(std::make_unique<MemoryPrefsBackend>(memory->Stored()));
    EXPECT_EQ(reloaded.GetFloat("k"), 0.5f);
    EXPECT_EQ(reloaded.GetInt("k", 9), 9);
}

TEST(PrefsStore, DeletionsReachStorageOnlyWithSave)
{
    gs::test::TempFolder folder;
    {
        auto store = OpenFolder(folder.Path());
        store->SetInt("guide", 1);
        store->SetString("model", "{}");
        store->SetInt("3PlayerBeenBought", 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("guide");
        // Deleting a key that does not exist is allowed and must not disturb the others.
        store->DeleteKey("never there");
        // The key is gone from memory, but this scope ends without a second Save. The next store
        // therefore still finds it in the file.
        EXPECT_FALSE(store->HasKey("guide"));
    }
    {
        auto store = OpenFolder(folder.Path());
        EXPECT_TRUE(store->HasKey("guide")) << "DeleteKey without Save must not reach the file";
        store->DeleteKey("guide");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenFolder(folder.Path());
        EXPECT_FALSE(store->HasKey("guide"));
        EXPECT_EQ(store->GetString("model"), "{}");
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(OpenFolder(folder.Path())->Entries().empty());
}

TEST(PrefsStore, NothingIsWrittenBeforeSave)
{
    gs::test::TempFolder folder;
    // A subfolder that does not exist yet, so that its mere presence would betray a write before
    // the first Save.
    const std::string dataDir = folder.File("data");
    const std::string path = dataDir + "/prefs.json";
    {
        auto store = OpenFolder(dataDir);
        store->SetInt("guide", 1);
        store->SetString("model", "{}");
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "not even the folder before the first Save";

    {
        auto store = OpenFolder(dataDir);
        store->SetInt("guide", 1);
        ASSERT_TRUE(store->Save());
    }
    const std::string saved = gs::test::ReadBytes(path);
    {
        auto store = OpenFolder(dataDir);
        // Changes and even DeleteAll are dropped when the store is destroyed unsaved. The file is
        // compared byte by byte, so a rewrite with other contents would show as well.
        store->SetInt("guide", 2);
        store->SetString("model", "changed");
        store->DeleteAll();
    }
    EXPECT_EQ(gs::test::ReadBytes(path), saved);
    EXPECT_EQ(OpenFolder(dataDir)->GetInt("guide"), 1);
}

TEST(PrefsStore, AFailedSaveKeepsTheValuesAndALaterSaveWritesThem)
{
    gs::test::LogCapture capture;
    auto backend = std::make_unique<MemoryPrefsBackend>();
    auto* memory = backend.get();
    PrefsStore store(std::move(backend));
    store.SetInt("Cash", 10);
    memory->SetFailStores(true);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(store.GetInt("Cash"), 10);
    EXPECT_TRUE(memory->Stored().empty());
    memory->SetFailStores(false);
    // No value is set again before this call, so a failed save must not mark the values as
    // written. The 10 reaches the backend only now.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::get<std::int32_t>(memory->Stored().at("Cash")), 10);
}

TEST(PrefsStore, InvalidUtf8IsRefusedWithAnErrorLine)
{
    gs::test::LogCapture capture;
    PrefsStore store(std::make_unique<MemoryPrefsBackend>());
    // In order: a byte that UTF-8 never uses, an overlong form, a surrogate, a code point above
    // U+10FFFF, and a sequence cut short after valid text.
    const std::string badTexts[] = {"\xff", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xE4\xBD"};
    for (const auto& bad : badTexts) {
        store.SetString("key", bad);
        store.SetInt(bad, 1);
        store.SetFloat("x" + bad, 1.0f);
    }
    EXPECT_TRUE(store.Entries().empty());
    // Each of the 5 texts is refused three times, as a value, as a whole key and as the end of a
    // key, which makes 15 error lines.
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3 * std::size(badTexts));
    // The first refusal is for "\xff", and the bad byte is shown as "?" so that the log line
    // itself stays valid text.
    EXPECT_EQ(capture.Texts(LogLevel::Error).front(),
              "PrefsStore: SetString of key \"key\" refused: the value \"?\" is not valid UTF-8");
    EXPECT_TRUE(store.Save());
}

TEST(PrefsStore, CurrentIsTheInstalledStoreAndNeverDangles)
{
    // This relies on no earlier test in the process having left a store installed.
    EXPECT_FALSE(PrefsStore::HasCurrent());
    EXPECT_THROW(PrefsStore::Current(), std::logic_error);
    {
        engine::Installed<PrefsStore> store(std::make_unique<MemoryPrefsBackend>());
        // The value is set through the static accessor and read through the local object, which
        // proves that both are the same store. Leaving the scope uninstalls it, so HasCurrent is
        // false again.
        PrefsStore::Current().SetInt("guide", 1);
        EXPECT_EQ(store.GetInt("guide"), 1);
    }
    EXPECT_FALSE(PrefsStore::HasCurrent());
}
