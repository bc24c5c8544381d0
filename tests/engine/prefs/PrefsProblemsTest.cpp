// What the store tells the game about trouble with the player's data, and the stores it must never save over.
#include "LogCapture.hpp"
#include "MemoryFileSystem.hpp"
#include "StopWorldFileSystem.hpp"
#include "TempFolder.hpp"

#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using engine::FilePrefsBackend;
using engine::FilePrefsSettings;
using engine::LogLevel;
using engine::PrefsProblem;
using engine::PrefsStore;
using gs::test::LogCapture;
using gs::test::MemoryFileSystem;
using gs::test::StopWorldFileSystem;
using Problems = std::vector<PrefsProblem>;

namespace {

// The value of "model" is itself JSON text, so its quotes are escaped inside the store's own JSON.
// Tests tell a loaded store from an empty one by "guide" being 1.
const std::string kStore =
    R"({"version": 1, "ints": {"guide": 1}, "strings": {"model": "{\"Level\":7,\"Cash\":999}"}})";

// The disk is shared, so a test can keep its own pointer and inspect or change the files while the
// store is open. Loading happens during this call, so a denial or an armed failure meant for the
// load must be set up before it.
std::unique_ptr<PrefsStore> Open(std::shared_ptr<engine::PrefsFileSystem> files, FilePrefsSettings settings = {"/data"})
{
    return std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(settings, std::move(files)));
}

// The path has to lie in the default "/data" folder of Open, or the store would start empty.
std::shared_ptr<MemoryFileSystem> DiskWith(const std::string& bytes)
{
    auto disk = std::make_shared<MemoryFileSystem>();
    disk->PutFile("/data/prefs.json", bytes);
    return disk;
}

std::vector<std::string> Names(MemoryFileSystem& disk)
{
    return disk.List("/data");
}

} // namespace

TEST(PrefsProblems, EachKindIsToldOnceAndOnlyWhenItHappened)
{
    LogCapture quiet;
    {
        auto store = Open(DiskWith(kStore));
        EXPECT_EQ(store->TakeProblems(), Problems{}) << "a sound store is no news";
        store->SetInt("guide", 2);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(store->TakeProblems(), Problems{});
    }
    {
        // The text stops in the middle of a key, so it cannot be parsed. The second TakeProblems
        // shows that taking the problems also clears them.
        auto store = Open(DiskWith("{\"version\": 1, \"ints\": {\"gui"));
        EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::RestoredFromDamaged});
        EXPECT_EQ(store->TakeProblems(), Problems{});
    }
    {
        // Every save of a run fails (a full disk): the game hears it once.
        auto failing = std::make_shared<StopWorldFileSystem>(DiskWith(kStore));
        auto store = Open(failing);
        for (int save = 0; save < 3; ++save) {
            // FailOne spoils a single step, so it is armed again for each save. Save is expected
            // to fail although no value was set, which means an unchanged store still goes to the
            // disk.
            failing->Arm(StopWorldFileSystem::Mode::FailOne, 2);
            EXPECT_FALSE(store->Save());
            EXPECT_EQ(store->TakeProblems(), save == 0 ? Problems{PrefsProblem::SaveFailed} : Problems{});
        }
        // The game notes its own trouble through the store, under the same once-per-run rule.
        store->NoteProblem(PrefsProblem::RestoredFromDamaged);
        // SaveFailed was already handed out in the loop, so noting it again adds nothing.
        // RestoredFromDamaged is new to this store and is noted twice, yet comes back once.
        store->NoteProblem(PrefsProblem::SaveFailed);
        store->NoteProblem(PrefsProblem::RestoredFromDamaged);
        EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::RestoredFromDamaged});
    }
}

// Permission denied is no damage: the file is the player's progress, readable again once access is given back.
TEST(PrefsProblems, AStoreTheGameMayNotReadIsLeftInPlaceAndNeverSavedOver)
{
    auto disk = DiskWith(kStore);
    disk->Deny("/data/prefs.json");
    LogCapture capture;
    auto store = Open(disk);
    EXPECT_TRUE(store->Entries().empty());
    // The part "open: Permission denied" is the error text of MemoryFileSystem::Read, passed on
    // unchanged in the store's line.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              std::vector<std::string>{"PrefsStore: \"/data/prefs.json\" cannot be read: open: Permission denied; left "
                                       "it in place, starting empty and saving nothing over it"});
    store->SetInt("guide", 5);
    // Neither refused save may log a further error or add SaveFailed: the single error line is the
    // one from opening, and Unreadable is the only problem told.
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u) << "said once";
    EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::Unreadable});
    EXPECT_EQ(Names(*disk), std::vector<std::string>{"prefs.json"}) << "nothing moved aside, no copy, no temporary";
    disk->Deny("/data/prefs.json", false);
    EXPECT_EQ(disk->Read("/data/prefs.json").contents, kStore);
    // A new store is opened because the first one started empty. The value is 1 from the file, not
    // the 5 that was set in memory and never saved.
    EXPECT_EQ(Open(disk)->GetInt("guide"), 1) << "readable again once access is given back";
}

// The damaged file is the only copy of the player's progress: if it cannot be moved aside, no save replaces it.
TEST(PrefsProblems, ADamagedStoreThatCannotBeMovedAsideIsNeverSavedOver)
{
    // Dropping the last three characters removes the closing quote of the "model" value and both
    // closing braces, so the JSON ends inside a string.
    const std::string damaged = kStore.substr(0, kStore.size() - 3);
    auto disk = DiskWith(damaged);
    auto failing = std::make_shared<StopWorldFileSystem>(disk);
    // Reads are not counted as steps, so step 1 is the first call that would change the disk. The
    // assertion on StopName below proves that this was the move, and not some other step.
    failing->Arm(StopWorldFileSystem::Mode::FailOne, 1);
    LogCapture capture;
    auto store = Open(failing);
    ASSERT_EQ(failing->StopName(), "move aside");
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not move it aside (the world stopped); starting empty and saving nothing over it"),
              std::string::npos)
        << errors[0];
    store->SetInt("guide", 2);
    EXPECT_FALSE(store->Save());
    // Read from the inner disk, past the failing wrapper, to see the bytes that are really there.
    EXPECT_EQ(disk->Read("/data/prefs.json").contents, damaged);
    EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::SaveFailed});
}

TEST(PrefsProblems, AStoreOverTheSizeLimitIsMovedAsideUnread)
{
    // Valid JSON, so only its size refuses it: one unknown key holding 5 MB.
    const std::string huge =
        R"({"version": 1, "ints": {"guide": 1}, "strings": {"x": ")" + std::string(5 << 20, 'a') + "\"}}";
    auto disk = DiskWith(huge);
    LogCapture capture;
    auto store = Open(disk);
    EXPECT_TRUE(store->Entries().empty());
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is " + std::to_string(huge.size()) +
                             " bytes, more than a store may hold (4194304); moved it aside to"),
              std::string::npos)
        << errors[0].substr(0, 300);
    EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::RestoredFromDamaged});
    // The name given to the moved file is not fixed by this test, so it is taken from the listing.
    // Having exactly one name also proves that prefs.json itself is gone until the next save.
    const auto names = Names(*disk);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(disk->Read("/data/" + names[0]).contents, huge);
    store->SetInt("guide", 1);
    EXPECT_TRUE(store->Save());
    // The new file holds only "guide"; under 100 bytes means nothing of the huge value came back
    // with the save.
    EXPECT_LT(disk->Read("/data/prefs.json").contents.size(), 100u);
}

// A value no key of the game comes near in size is copied aside once and dropped, so saves stay small; when no
// copy can be kept, it stays and nothing is saved over it.
TEST(PrefsProblems, AnOversizedValueIsKeptAsideAndDroppedWhileTheRestLoads)
{
    // One byte over the limit, the smallest size that is refused. The messages below give it as
    // 65537, so the limit itself is 65536.
    const std::string big(PrefsStore::MaxLoadedStringBytes + 1, 'b');
    const std::string bytes =
        R"({"version": 1, "ints": {"guide": 1}, "strings": {"junk": ")" + big + R"(", "model": "{}"}})";
    for (const bool copyFails : {false, true}) {
        SCOPED_TRACE(copyFails ? "no copy" : "copied");
        auto disk = DiskWith(bytes);
        auto failing = std::make_shared<StopWorldFileSystem>(disk);
        if (copyFails) {
            // Armed before the store opens, so the failure hits the copy made while loading.
            // StopName below confirms that step 2 is the creation of a file.
            failing->Arm(StopWorldFileSystem::Mode::FailOne, 2);
        }
        LogCapture capture;
        auto store = Open(failing);
        EXPECT_EQ(store->GetInt("guide"), 1);
        EXPECT_EQ(store->GetString("model"), "{}");
        // Without a copy the value must stay in the store, since dropping it would lose it. The
        // same flag decides the next line: a store whose copy failed refuses to save.
        EXPECT_EQ(store->HasKey("junk"), copyFails);
        EXPECT_EQ(store->Save(), !copyFails);
        if (copyFails) {
            EXPECT_EQ(failing->StopName(), "create");
            EXPECT_TRUE(capture.ContainsText("PrefsStore: the value of \"junk\" is 65537 bytes and could not be kept "
                                             "aside; this game saves nothing to /data/prefs.json so that what it "
                                             "holds survives"));
            EXPECT_EQ(disk->Read("/data/prefs.json").contents, bytes);
            EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::SaveFailed});
            continue;
        }
        const auto warnings = capture.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("the value of \"junk\" in /data/prefs.json is 65537 bytes"), std::string::npos)
            << warnings[0];
        std::string copy;
        for (const auto& name : Names(*disk)) {
            // Only the start of the copy's name is checked, as what follows the prefix is not
            // fixed here. If no name matches, copy stays empty and the comparison with big fails.
            if (name.rfind("prefs.json.junk.corrupt-", 0) == 0) {
                copy = disk->Read("/data/" + name).contents;
            }
        }
        EXPECT_EQ(copy, big);
        // The file held more than 65537 bytes before; under 200 now shows that the save wrote the
        // remaining keys without "junk".
        EXPECT_LT(disk->Read("/data/prefs.json").contents.size(), 200u);
        EXPECT_EQ(store->TakeProblems(), Problems{PrefsProblem::RestoredFromDamaged});
    }
}

TEST(PrefsProblems, ASecondGameOnTheFolderIsTold)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system grants every lock";
#endif
    // Uses a real folder, because the lock between two stores is taken on a real file and
    // MemoryFileSystem has no locks.
    gs::test::TempFolder folder;
    gs::test::WriteBytes(folder.File("prefs.json"), kStore);
    LogCapture quiet;
    // Both stores must be alive at the same time: the second finds the folder held only while the
    // first still exists.
    auto first = std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(FilePrefsSettings{folder.Path()}));
    auto second = std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(FilePrefsSettings{folder.Path()}));
    EXPECT_EQ(first->TakeProblems(), Problems{});
    EXPECT_EQ(second->TakeProblems(), Problems{PrefsProblem::HeldByAnotherGame});
    EXPECT_FALSE(second->Save());
    EXPECT_EQ(second->TakeProblems(), Problems{}) << "not also a failed save";
}

// A planted link in place of the lock file must not make the game create or lock a file elsewhere.
TEST(PrefsProblems, ALockFileThatIsALinkIsNotFollowed)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system has no locks";
#endif
    gs::test::TempFolder folder;
    gs::test::WriteBytes(folder.File("prefs.json"), kStore);
    const std::string target = folder.File("elsewhere");
    // The target is never created, so the link dangles. Opening the lock file through the link
    // with permission to create would make "elsewhere" appear, which the check on target would
    // catch.
    std::filesystem::create_symlink(target, folder.File("prefs.json.lock"));
    LogCapture capture;
    auto store = std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(FilePrefsSettings{folder.Path()}));
    EXPECT_EQ(store->GetInt("guide"), 1);
    store->SetInt("guide", 2);
    // A lock that cannot be taken for this reason does not block play: the store loads and saves
    // without it, unlike the case of a folder held by another game.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(capture.ContainsText("PrefsStore: cannot lock the data folder \"" + folder.Path() + "\": \"" +
                                     folder.File("prefs.json.lock") +
                                     "\" is a symbolic link, which the game does not follow"));
}
