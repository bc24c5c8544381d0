// The browser store under node, over the in-memory localStorage of web/storage-shim.js: nothing reaches storage
// before Save, a reload finds what was saved, and unreadable or missing storage is an error, never a crash.
#ifdef __EMSCRIPTEN__

#include "LogCapture.hpp"

#include <engine/prefs/PrefsStore.hpp>
#include <engine/prefs/WebPrefsBackend.hpp>

#include <emscripten.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// clang-format off
EM_JS(int, shim_count_keys_with_prefix, (const char* prefix), {
    var p = UTF8ToString(prefix);
    return Object.keys(globalThis.shimData).filter(function (k) { return k.indexOf(p) === 0; }).length;
});
EM_JS(void, shim_set, (const char* key, const char* value), {
    globalThis.shimData[UTF8ToString(key)] = UTF8ToString(value);
});
EM_JS(void, shim_reset, (), {
    globalThis.shimData = {};
    globalThis.localStorage = globalThis.shimStorage;
    delete Module['gameLock'];
});
// What the page decided about the game's Web Locks lock: 1 this tab holds it, 0 another tab does.
EM_JS(void, shim_set_game_lock, (int held), {
    Module['gameLock'] = held;
});
EM_JS(void, shim_break_storage, (), {
    globalThis.localStorage = undefined;
});
// Reads still work; every write throws as a browser over its quota does.
EM_JS(void, shim_fill_storage, (), {
    globalThis.localStorage = {
        getItem: globalThis.shimStorage.getItem,
        removeItem: globalThis.shimStorage.removeItem,
        setItem: function () {
            var error = new Error("quota");
            error.name = "QuotaExceededError";
            throw error;
        }
    };
});
// clang-format on

constexpr const char* Key = "glimmerstack.prefs";

// Each call builds a new backend and store, which stands for a page reload: only what is in
// localStorage carries over.
std::unique_ptr<engine::PrefsStore> Open()
{
    return std::make_unique<engine::PrefsStore>(std::make_unique<engine::WebPrefsBackend>(Key));
}

// Storage is reset before and after each test, so a test that breaks it or leaves keys behind does
// not affect the next one. The log capture is a member and so is in place before a test opens its
// first store.
class WebPrefsBackendTest : public ::testing::Test {
protected:
    void SetUp() override { shim_reset(); }
    void TearDown() override { shim_reset(); }
    gs::test::LogCapture _log;
};

TEST_F(WebPrefsBackendTest, SaveFlushesEveryTypeAndAReloadFindsIt)
{
    // The length of 7 (3 + 1 + 3) keeps the embedded null and the text behind it, which have to
    // survive the trip through a JavaScript string.
    const std::string model = "{\"Cash\":120}\n关卡 \"完成\" \\ " + std::string("nul\0end", 7);
    {
        auto store = Open();
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("guide", 1);
        store->SetFloat("v", 0.1f);
        store->SetString("model", model);
        store->SetInt("3PlayerBeenBought", 1);
        EXPECT_EQ(shim_count_keys_with_prefix(Key), 0) << "something reached storage before Save";
        ASSERT_TRUE(store->Save());
        // All four entries share one storage key. The count goes by prefix, so a copy set aside
        // under a longer name would show up here as well.
        EXPECT_EQ(shim_count_keys_with_prefix(Key), 1);
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("guide"), 1);
        EXPECT_EQ(store->GetFloat("v"), 0.1f);
        EXPECT_EQ(store->GetString("model"), model);
        EXPECT_EQ(store->GetInt("3PlayerBeenBought"), 1);
        store->DeleteKey("guide");
        store->SetInt("3PlayerBeenBought", 0);
    }
    // Changes dropped without Save leave the stored value as it was.
    EXPECT_EQ(Open()->GetInt("guide"), 1);
    {
        auto store = Open();
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(Open()->Entries().empty());
    EXPECT_TRUE(_log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(WebPrefsBackendTest, AnUnreadableValueIsMovedAsideAndTheGameStartsEmpty)
{
    shim_set(Key, "{\"version\": 1, \"ints\": {\"guide\": \"x\"}}");
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(_log.Texts(engine::LogLevel::Error).size(), 1U);
    EXPECT_NE(_log.Texts(engine::LogLevel::Error)[0].find("localStorage \"glimmerstack.prefs\" cannot be parsed"),
              std::string::npos);
    EXPECT_EQ(shim_count_keys_with_prefix("glimmerstack.prefs.corrupt-"), 1) << "the unreadable value was not kept";
    EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{engine::PrefsProblem::RestoredFromDamaged});
    store->SetInt("guide", 2);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetInt("guide"), 2);
}

TEST_F(WebPrefsBackendTest, WithoutStorageLoadIsEmptyAndSaveReportsFailure)
{
    shim_break_storage();
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("guide", 1);
    EXPECT_FALSE(store->Save());
    const auto errors = _log.Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("could not save localStorage \"glimmerstack.prefs\""), std::string::npos);
    EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{engine::PrefsProblem::SaveFailed});
}

// A full storage is told apart from a blocked one, once however many saves fail, and keeps what it held.
TEST_F(WebPrefsBackendTest, AFullStorageIsToldOnceAndKeepsTheStoredValue)
{
    {
        auto store = Open();
        store->SetInt("guide", 1);
        ASSERT_TRUE(store->Save());
    }
    shim_fill_storage();
    auto store = Open();
    store->SetInt("guide", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{engine::PrefsProblem::StorageFull});
    EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{});
    const auto errors = _log.Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("browser storage refused the write (full)"), std::string::npos) << errors.back();
    EXPECT_EQ(Open()->GetInt("guide"), 1);
}

// Two tabs of the game on one browser storage: tab B was opened first, tab A finishes a level, then B makes a move.
TEST_F(WebPrefsBackendTest, TwoTabsNeverTakeTheStoredProgressBack)
{
    using engine::PrefsProblem;
    shim_set(Key, R"({"version": 1, "strings": {"model": "level 6, 350 coins"}})");
    // Without Web Locks: the tab that saved first is kept, the other stops saving and says so once.
    auto tabB = Open();
    auto tabA = Open();
    tabA->SetString("model", "level 7, 400 coins");
    EXPECT_TRUE(tabA->Save());
    tabB->SetString("model", "level 6, 350 coins, one move");
    EXPECT_FALSE(tabB->Save());
    EXPECT_FALSE(tabB->Save());
    EXPECT_EQ(tabB->TakeProblems(), std::vector<PrefsProblem>{PrefsProblem::HeldByAnotherGame});
    EXPECT_TRUE(tabB->TakeProblems().empty()) << "said once, not at every save";
    EXPECT_EQ(_log.Texts(engine::LogLevel::Error).size(), 1U);
    tabA->SetString("model", "level 8, 450 coins");
    EXPECT_TRUE(tabA->Save()) << "its own saves do not stop the tab that holds the newest store";
    EXPECT_EQ(Open()->GetString("model"), "level 8, 450 coins");

    // With the page's lock held by another tab: this tab says so from the start and never writes.
    shim_set_game_lock(0);
    auto later = Open();
    EXPECT_EQ(later->TakeProblems(), std::vector<PrefsProblem>{PrefsProblem::HeldByAnotherGame});
    later->SetString("model", "level 8, 450 coins, one move");
    EXPECT_FALSE(later->Save());
    // The holder closes and the lock passes to this tab: it saves again, the store not having moved on since.
    shim_set_game_lock(1);
    EXPECT_TRUE(later->Save());
    EXPECT_EQ(Open()->GetString("model"), "level 8, 450 coins, one move");
}

} // namespace

#endif
