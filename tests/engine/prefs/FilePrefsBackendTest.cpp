// The desktop file: unreadable files moved aside, leftovers of crashed saves, failing steps, the data folder.
#include "LogCapture.hpp"
#include "MemoryFileSystem.hpp"
#include "StopWorldFileSystem.hpp"
#include "TempFolder.hpp"

#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/stat.h>

using engine::FilePrefsBackend;
using engine::FilePrefsSettings;
using engine::LogLevel;
using engine::PrefsStore;
using gs::test::LogCapture;

namespace {

// The file is read while the store is built, so a caller that wants to see log lines from loading
// needs its LogCapture in place first. Tests that pass no file system work on a real temporary
// folder. The store also holds the folder's lock for as long as it lives, which is why some tests
// end one store before opening the next.
std::unique_ptr<PrefsStore> Open(const std::string& folder, std::shared_ptr<engine::PrefsFileSystem> files = nullptr)
{
    return std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(FilePrefsSettings{folder}, files));
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The lock file that keeps a second game off the folder is always there once the folder is.
        if (entry.path().filename() != "prefs.json.lock") {
            names.push_back(entry.path().filename().string());
        }
    }
    // A directory iterator gives names in no defined order, so they are sorted to make comparisons
    // with a fixed list stable.
    std::sort(names.begin(), names.end());
    return names;
}

// A "version" of 100,000 numbers, which the reason shows only the start of.
std::string WideVersion()
{
    std::string text = "{\"version\":[7";
    for (int i = 0; i < 100000; ++i) {
        text += ",7";
    }
    return text + "]}";
}

// Holds one int and one string, so a good load gives two entries. The value of "model" is itself
// the two characters {}, which the copy test below expects back without quotes.
const std::string kValidFile = R"({"version": 1, "ints": {"guide": 1}, "strings": {"model": "{}"}})";

} // namespace

TEST(FilePrefsBackend, AnUnreadableFileIsMovedAsideUnchangedAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The truncated case stops after 30 bytes, inside the key "guide" and before its closing
    // quote. The garbage case gives its length because its first byte is zero and would end a
    // plain C string. 2147483648 is one more than a 32-bit int can hold, and 1e39 is beyond the
    // largest float. In the nested case the brackets begin at byte 12 and the outer object is
    // level 1, so the 64th bracket, at byte 75, opens level 65 and is refused.
    const Case cases[] = {
        {"truncated", kValidFile.substr(0, 30),
         "cannot be parsed: [json.exception.parse_error.101] parse error at line 1"},
        {"empty", "", "unexpected end of input"},
        {"garbage", std::string("\x00\xff\xfe not json", 13), "syntax error"},
        {"bad UTF-8", "{\"version\": 1, \"strings\": {\"k\": \"\xff\"}}", "ill-formed UTF-8"},
        {"not an object", "[1, 2]", "the top level is not an object"},
        {"no version", R"({"ints": {"guide": 1}})", "no \"version\" member"},
        {"future version", R"({"version": 2, "ints": {}})", "unsupported format version 2"},
        {"string in ints", R"({"version": 1, "ints": {"guide": "1"}})",
         "value of \"guide\" in \"ints\" is not a 32-bit integer"},
        {"int out of range", R"({"version": 1, "ints": {"Cash": 2147483648}})", "is not a 32-bit integer"},
        {"fraction in ints", R"({"version": 1, "ints": {"Cash": 1.5}})", "is not a 32-bit integer"},
        {"float out of range", R"({"version": 1, "floats": {"v": 1e39}})", "is not a 32-bit float"},
        {"number in strings", R"({"version": 1, "strings": {"model": 3}})", "is not a string"},
        {"section not an object", R"({"version": 1, "floats": [0.5]})", "\"floats\" is not an object"},
        {"key with two types", R"({"version": 1, "ints": {"k": 1}, "strings": {"k": "1"}})",
         "key \"k\" appears with two types"},
        {"nested 50,000 deep", "{\"version\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
         "parse error at byte 75: nested deeper than 64 levels"},
        {"wide version", WideVersion(), "unsupported format version [7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,...;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case means that the one name found below can only come from this
        // case.
        gs::test::TempFolder folder;
        const std::string path = folder.File("prefs.json");
        gs::test::WriteBytes(path, c.bytes);
        LogCapture capture;
        auto store = Open(folder.Path());
        EXPECT_TRUE(store->Entries().empty());

        const auto names = NamesIn(folder.Path());
        ASSERT_EQ(names.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The rest of the name is left open, as it has to differ between files moved aside.
        ASSERT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        const std::string aside = folder.File(names[0]);
        EXPECT_EQ(gs::test::ReadBytes(aside), c.bytes);

        const auto errors = capture.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("PrefsStore: \"" + path + "\" ", 0), 0u) << errors[0];
        // The reason is only a fragment of the message, so the parser's own wording around it may
        // vary.
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved it aside to \"" + aside + "\" and starting empty"), std::string::npos)
            << errors[0];

        // A bad file must not leave the store unusable: it takes values and saves a new
        // prefs.json, and the damaged bytes stay as they were for later rescue.
        store->SetInt("guide", 1);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(gs::test::ReadBytes(aside), c.bytes);
    }
}

TEST(FilePrefsBackend, ASecondCorruptFileNeverOverwritesTheFirst)
{
    gs::test::LogCapture quiet;
    gs::test::TempFolder folder;
    gs::test::WriteBytes(folder.File("prefs.json"), "first");
    // The returned store is a temporary that ends with this statement, so it has let go of the
    // folder before the second bad file is written and opened.
    Open(folder.Path());
    gs::test::WriteBytes(folder.File("prefs.json"), "second");
    Open(folder.Path());
    // The names given to the moved files are not known in advance, so the contents are compared
    // instead, sorted. Two entries also show that no prefs.json is left, since neither store
    // saved.
    std::vector<std::string> contents;
    for (const auto& name : NamesIn(folder.Path())) {
        contents.push_back(gs::test::ReadBytes(folder.File(name)));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(FilePrefsBackend, LeftoverTemporaryFilesAreIgnoredAndRemoved)
{
    struct Case {
        const char* name;
        bool storeExists;
    };
    for (const auto& c : {Case{"beside a store", true}, Case{"without a store", false}}) {
        SCOPED_TRACE(c.name);
        gs::test::TempFolder folder;
        if (c.storeExists) {
            gs::test::WriteBytes(folder.File("prefs.json"), kValidFile);
        }
        // One complete and one torn temporary file, as crashed saves leave them.
        gs::test::WriteBytes(folder.File("prefs.json.tmp-Ab12Cd"), R"({"version": 1, "ints": {"guide": 9}})");
        gs::test::WriteBytes(folder.File("prefs.json.tmp-Zz99Yy"), R"({"version": 1, "in)");
        LogCapture capture;
        auto store = Open(folder.Path());
        // The complete temporary file holds guide 9, which must never be adopted, however valid it
        // looks. With a store present the answer is its own 1, without one the default -1.
        EXPECT_EQ(store->GetInt("guide", -1), c.storeExists ? 1 : -1);
        EXPECT_EQ(store->Entries().size(), c.storeExists ? 2u : 0u);
        EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
        // Each leftover gives one warning, not an error, since no saved data is lost by removing
        // it.
        EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
        EXPECT_EQ(NamesIn(folder.Path()),
                  c.storeExists ? std::vector<std::string>{"prefs.json"} : std::vector<std::string>{});
    }
}

TEST(FilePrefsBackend, AFailingStepFailsTheSaveAndKeepsTheOldFile)
{
    // Steps of one save with the default chunk: make folders, create, write, flush, close, rename, folder flush.
    const struct {
        // Counts file system calls from the moment of arming; the call with this number is the one
        // that fails.
        int step;
        const char* message;
    } cases[] = {
        {1, "creating the folder failed: the world stopped"},
        {2, "creating a temporary file failed: the world stopped"},
        {3, "writing \"/data/prefs.json.tmp-m2\" failed: the world stopped"},
        {4, "flushing \"/data/prefs.json.tmp-m2\" failed: the world stopped"},
        {5, "closing \"/data/prefs.json.tmp-m2\" failed: the world stopped"},
        {6, "renaming \"/data/prefs.json.tmp-m2\" failed: the world stopped"},
        {7, "flushing the folder (the new store may not survive a power loss) failed: the world stopped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        auto disk = std::make_shared<gs::test::MemoryFileSystem>();
        {
            // The inner block ends the seeding store and with it its hold on the folder; otherwise
            // the store under test would count as a second game and refuse to save.
            auto seed = Open("/data", disk);
            seed->SetInt("guide", 1);
            ASSERT_TRUE(seed->Save());
        }
        // The failing layer wraps the same disk, so the test can look at the real contents through
        // the disk itself, unaffected by the failure.
        auto failing = std::make_shared<gs::test::StopWorldFileSystem>(disk);
        auto store = Open("/data", failing);
        store->SetInt("guide", 2);
        // Arming comes after the store has been opened, so step 1 is the first call of the save.
        // Armed any earlier, the calls made while loading would be counted and the table would no
        // longer fit.
        failing->Arm(gs::test::StopWorldFileSystem::Mode::FailOne, c.step);
        LogCapture capture;
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{"PrefsStore: could not save \"/data/prefs.json\": " +
                                                            std::string(c.message)});
        // A failed save does not roll back the value in memory, so the game keeps playing with 2
        // and can try again.
        EXPECT_EQ(store->GetInt("guide"), 2);
        // Only a failed folder flush comes after the new file is in place.
        EXPECT_EQ(Open("/data", disk)->GetInt("guide"), c.step == 7 ? 2 : 1);
        // Failures after the temporary file exists, at steps 3 to 6, must also remove it, or
        // failed saves would pile up files.
        EXPECT_EQ(disk->List("/data"), std::vector<std::string>{"prefs.json"});
        // Only one call was set to fail, so the same store saves normally at the next try without
        // being reopened.
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Open("/data", disk)->GetInt("guide"), 2);
    }
}

TEST(FilePrefsBackend, AFolderThatIsAFileFailsTheSaveWithTheReason)
{
    gs::test::TempFolder folder;
    gs::test::WriteBytes(folder.File("data"), "not a folder");
    LogCapture capture;
    auto store = Open(folder.File("data"));
    // Opening says nothing, because a store that cannot be found there looks like a first start.
    // The trouble shows only when a save has to create the folder.
    EXPECT_TRUE(capture.Lines().empty());
    store->SetInt("guide", 1);
    EXPECT_FALSE(store->Save());
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not save \"" + folder.File("data") + "/prefs.json\": creating the folder"),
              std::string::npos)
        << errors[0];
}

TEST(FilePrefsBackend, DefaultFolderFollowsTheEnvironment)
{
    struct Env {
        // An absent value means the variable is unset and an empty string means it is set to
        // nothing; the table needs both, as the two must lead to the same fallback.
        std::optional<std::string> dataDir, xdg, home;
    };
    const struct {
        Env env;
        std::string folder;
    } cases[] = {
        {{"/games/gs", "/x", "/home/p"}, "/games/gs"},
        {{"", "/x", "/home/p"}, "/x/glimmerstack"},
        {{std::nullopt, "/x", "/home/p"}, "/x/glimmerstack"},
        {{std::nullopt, "relative", "/home/p"}, "/home/p/.local/share/glimmerstack"},
        {{std::nullopt, "", "/home/p"}, "/home/p/.local/share/glimmerstack"},
        {{std::nullopt, std::nullopt, "/home/p"}, "/home/p/.local/share/glimmerstack"},
    };
    // The order has to match the order in which the values are listed in the loop below, since
    // apply() pairs them by index.
    const char* names[] = {"GLIMMERSTACK_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i])) {
            // The text is copied into a string because the pointer from getenv may stop being
            // valid once setenv or unsetenv is called.
            saved[i] = value;
        }
    }
    // Serves both to set up a case and to restore the original environment, so a variable that was
    // unset before is removed again and not left empty.
    const auto apply = [&](const std::optional<std::string>* values) {
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                ::setenv(names[i], values[i]->c_str(), 1);
            } else {
                ::unsetenv(names[i]);
            }
        }
    };
    for (const auto& c : cases) {
        const std::optional<std::string> values[] = {c.env.dataDir, c.env.xdg, c.env.home};
        apply(values);
        // The first usable variable wins. The game's own folder is taken as it is, while
        // XDG_DATA_HOME gets the game's name added. A relative value such as "relative" is passed
        // over, and HOME then supplies /home/p/.local/share/glimmerstack.
        EXPECT_EQ(FilePrefsBackend::DefaultFolder(), c.folder);
        EXPECT_EQ(FilePrefsBackend().Path(), c.folder + "/prefs.json");
    }
    ::setenv("GLIMMERSTACK_DATA_DIR", "/from/env", 1);
    // A folder given in the settings beats the environment variable, and its trailing slash does
    // not produce a double one in the path.
    EXPECT_EQ(FilePrefsBackend(FilePrefsSettings{"/from/settings/"}).Path(), "/from/settings/prefs.json");
    // The environment belongs to the whole process, so later tests would see the changes. The
    // checks above use EXPECT, which does not return early, so this line is still reached when one
    // of them fails.
    apply(saved);
}

// A store path that is no regular file (a FIFO would block the start in open() for ever, a folder cannot be
// read) is unreadable: moved aside with an error, and the game starts empty and saves a new file.
TEST(FilePrefsBackend, AStorePathThatIsNoRegularFileIsUnreadableAndNeverBlocks)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system has no FIFOs";
#endif
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        gs::test::TempFolder folder;
        const std::string path = folder.File("prefs.json");
        if (std::string(kind) == "fifo") {
            // Opening a FIFO for reading normally waits until something opens it for writing.
            // Nothing does here, so a plain open would hang the test and not merely fail it.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        LogCapture capture;
        auto store = Open(folder.Path());
        EXPECT_TRUE(store->Entries().empty());
        const auto errors = capture.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Both kinds give the same message, so the path is judged by being no regular file and not
        // by which kind it is.
        EXPECT_NE(errors[0].find("cannot be read: not a regular file; moved it aside"), std::string::npos) << errors[0];
        store->SetInt("guide", 1);
        EXPECT_TRUE(store->Save());
        // The first store is still alive and owns the folder, but a second one may read it, which
        // is enough to show that the new file is in place.
        EXPECT_EQ(Open(folder.Path())->GetInt("guide"), 1);
    }
}

// A damaged value the game replaces is first copied beside the store, durably and under a name of its own.
TEST(FilePrefsBackend, KeepAsideWritesACopyBesideTheStoreWithoutTouchingIt)
{
    gs::test::TempFolder folder;
    gs::test::WriteBytes(folder.File("prefs.json"), kValidFile);
    auto store = Open(folder.Path());
    LogCapture capture;
    // The same key is kept twice in a row on purpose: the second copy must get another name and
    // not replace the first.
    const std::optional<std::string> first = store->KeepAside("model");
    const std::optional<std::string> second = store->KeepAside("model");
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->rfind(folder.File("prefs.json.model.corrupt-"), 0), 0u) << *first;
    // The copy holds the bare value of the key, not a JSON file around it.
    EXPECT_EQ(gs::test::ReadBytes(*first), "{}");
    EXPECT_EQ(gs::test::ReadBytes(folder.File("prefs.json")), kValidFile);
    // A key that does not exist gives no path and leaves no file, which the count of three names
    // below confirms.
    EXPECT_EQ(store->KeepAside("absent"), std::nullopt);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(NamesIn(folder.Path()).size(), 3u) << "the store and two copies, no temporary file";
}

// Two games on one data folder: the second says so once, reads the store, and never writes over the first's.
TEST(FilePrefsBackend, ASecondGameOnTheFolderReadsButNeverSaves)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system grants every lock; the browser keeps its store in localStorage";
#endif
    struct Case {
        const char* name;
        bool folderExists;
    };
    for (const Case& c : {Case{"an existing folder", true}, Case{"a first start", false}}) {
        SCOPED_TRACE(c.name);
        gs::test::TempFolder base;
        const std::string dataDir = base.File("data");
        if (c.folderExists) {
            std::filesystem::create_directory(dataDir);
            gs::test::WriteBytes(dataDir + "/prefs.json", kValidFile);
        }
        auto first = Open(dataDir);
        // When the folder does not exist yet there is nothing to lock at opening. The first store
        // becomes the owner by saving, so this save has to come before the second store is opened.
        if (!c.folderExists) {
            first->SetInt("guide", 1);
            ASSERT_TRUE(first->Save()) << "a first start locks the folder with its first save";
        }
        LogCapture capture;
        auto second = Open(dataDir);
        // Being second does not prevent loading: the value 1 comes from the existing file or from
        // the first store's save.
        EXPECT_EQ(second->GetInt("guide"), 1);
        second->SetInt("guide", 7);
        EXPECT_FALSE(second->Save());
        // The repeated save must fail as well but add no further error, so a game that saves often
        // does not fill the log.
        EXPECT_FALSE(second->Save());
        const auto errors = capture.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_NE(errors[0].find("another running game is using the data folder \"" + dataDir + "\""),
                  std::string::npos)
            << errors[0];

        // The owner is not disturbed by the refused saves and can go on writing while the second
        // store is still open.
        first->SetInt("guide", 2);
        EXPECT_TRUE(first->Save());
        // Both stores are ended by hand because the next one is opened in the same scope and can
        // own the folder only after the lock is released.
        second.reset();
        first.reset();
        // Once both are gone the next game owns the folder again.
        auto next = Open(dataDir);
        // The 2 from the owner is found and not the 7 that the second store held only in memory.
        EXPECT_EQ(next->GetInt("guide"), 2);
        next->SetInt("guide", 3);
        EXPECT_TRUE(next->Save());
    }
}
