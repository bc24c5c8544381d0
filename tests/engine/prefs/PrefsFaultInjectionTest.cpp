// Crashes a save at every step and checks that a restart finds the whole old or the whole new store.
#include "LogCapture.hpp"
#include "MemoryFileSystem.hpp"
#include "StopWorldFileSystem.hpp"
#include "TempFolder.hpp"

#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/PosixFileSystem.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>

using engine::FilePrefsBackend;
using engine::FilePrefsSettings;
using engine::PrefsEntries;
using engine::PrefsFileSystem;
using engine::PrefsStore;
using gs::test::MemoryFileSystem;
using gs::test::StopWorldFileSystem;

namespace {

// Covers string, integer and float values plus a non-ASCII key. The keys "guide" and "音量" are
// missing from kNew, so a restart that mixed the two sets would match neither.
const PrefsEntries kOld = {
    {"model", std::string(R"({"SelectedPlayer":0,"Cash":120,"Level":7,"isSound":true})")},
    {"guide", 1},
    {"3PlayerBeenBought", 1},
    {"音量", 0.75f},
};

// Changes "model", keeps "3PlayerBeenBought", adds two keys and drops two, so a half-applied save
// shows up as a changed, missing or surplus entry.
const PrefsEntries kNew = {
    {"model", std::string(R"({"SelectedPlayer":4,"Cash":15,"Level":8,"isSound":false})")},
    {"3PlayerBeenBought", 1},
    {"4PlayerBeenBought", 1},
    {"NumberOfHudOpenings", 2},
};

// Small chunks give a save several write steps to crash in.
FilePrefsSettings Settings(const std::string& folder)
{
    // The model string of kNew alone has 56 characters, so the saved text cannot fit in one chunk
    // of 40 and a stop between two writes is possible.
    return {folder, "prefs.json", 40};
}

std::unique_ptr<PrefsStore> Open(const std::string& folder, std::shared_ptr<PrefsFileSystem> files)
{
    return std::make_unique<PrefsStore>(std::make_unique<FilePrefsBackend>(Settings(folder), std::move(files)));
}

void Replace(PrefsStore& store, const PrefsEntries& entries)
{
    // Without this, keys that only the loaded store had, such as "guide", would stay and the
    // result would be a union of both sets instead of entries.
    store.DeleteAll();
    // Not a structured binding: clang 14 (the web build's) cannot capture one in a lambda.
    for (const auto& entry : entries) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The deduced type of v is a const reference, so T is decayed first; comparing the
                // raw type would match neither branch and send numbers to SetString.
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    store.SetInt(key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.SetFloat(key, v);
                } else {
                    store.SetString(key, v);
                }
            },
            entry.second);
    }
}

// Empty when a restart on files reads an accepted store without an error line and without leftovers.
std::string Recover(const std::string& folder, std::shared_ptr<PrefsFileSystem> files,
                    const std::vector<PrefsEntries>& accepted)
{
    // The capture has to exist before Open, because the store loads its entries while it is being
    // constructed and an error line from that load would otherwise be missed.
    gs::test::LogCapture capture;
    const auto store = Open(folder, files);
    const auto errors = capture.Texts(engine::LogLevel::Error);
    if (!errors.empty()) {
        return "error on load: " + errors.front();
    }
    // Compares the whole set of entries, so one lost key or one value from the other save is
    // enough to fail.
    if (std::find(accepted.begin(), accepted.end(), store->Entries()) == accepted.end()) {
        return "read " + std::to_string(store->Entries().size()) + " entries, neither old nor new";
    }
    // The folder is listed after the store was opened. A temporary file from the stopped save is
    // therefore tolerated only if opening the store has removed it.
    for (const auto& name : files->List(folder)) {
        if (name.find(".tmp-") != std::string::npos) {
            return "temporary file " + name + " left behind";
        }
    }
    return {};
}

// One storage medium for a scenario: the save runs on files, and the restart then runs on each
// file system that afterCrash returns.
struct Disk {
    std::string folder;
    std::shared_ptr<PrefsFileSystem> files;
    // The disks a restart may find after the world stopped.
    std::function<std::vector<std::shared_ptr<PrefsFileSystem>>()> afterCrash;
    // Owns the temporary folder of the real disk, which must outlive the last recovery; null for
    // the memory disk, which has nothing else to hold.
    std::shared_ptr<void> keepAlive;
};

Disk MemoryDisk()
{
    auto disk = std::make_shared<MemoryFileSystem>();
    return {"/home/player/.local/share/glimmerstack", disk,
            [disk] {
                // The images are made when this is called, after the stop, so they show what was
                // durable at that moment. Each outcome gets an image of its own to recover from.
                std::vector<std::shared_ptr<PrefsFileSystem>> images;
                for (auto outcome :
                     {MemoryFileSystem::CrashOutcome::LoseUnflushed, MemoryFileSystem::CrashOutcome::KeepNamesLoseData,
                      MemoryFileSystem::CrashOutcome::KeepEverything}) {
                    images.push_back(disk->CrashImage(outcome));
                }
                return images;
            },
            nullptr};
}

// The kernel keeps what a dead process wrote, so a real folder shows only what the steps left.
Disk RealDisk()
{
    auto folder = std::make_shared<gs::test::TempFolder>();
    auto files = std::make_shared<engine::PosixFileSystem>();
    // The restart gets the bare file system and not the stopping wrapper, which would go on
    // refusing calls after the stop.
    return {folder->Path(), files, [files] { return std::vector<std::shared_ptr<PrefsFileSystem>>{files}; }, folder};
}

struct Scenario {
    const char* name;
    // A factory and not a finished disk: every stop point starts from a fresh folder, so leftovers
    // of one run cannot influence the next.
    std::function<Disk()> makeDisk;
    bool oldStoreExists;
};

// Runs one save of kNew that stops the world at stopAt (0: never), then restarts on every possible disk.
std::string CrashAt(const Scenario& scenario, int stopAt, int* steps, std::set<std::string>* stopNames)
{
    Disk disk = scenario.makeDisk();
    if (scenario.oldStoreExists) {
        // Seeding goes straight to the disk without the stopper, so its steps are neither counted
        // nor stopped. The block closes this store before the one under test opens.
        auto seed = Open(disk.folder, disk.files);
        Replace(*seed, kOld);
        if (!seed->Save()) {
            return "seeding the old store failed";
        }
    }
    auto stopper = std::make_shared<StopWorldFileSystem>(disk.files);
    auto store = Open(disk.folder, stopper);
    Replace(*store, kNew);
    // Armed only after the store is open and filled. Arm sets the count back to zero, so step 1 is
    // the first changing call made by Save itself.
    stopper->Arm(stopAt == 0 ? StopWorldFileSystem::Mode::Count : StopWorldFileSystem::Mode::Crash, stopAt);
    const bool saved = store->Save();
    if (steps) {
        *steps = stopper->Steps();
    }
    if (stopNames && stopper->Stopped()) {
        stopNames->insert(stopper->StopName());
    }
    // Exactly one of the two must hold: Save succeeded or the world stopped. A stop at the folder
    // flush counts as a failed Save too, even though the rename has already happened.
    if (saved == stopper->Stopped()) {
        return saved ? "Save reported success although the world stopped" : "Save failed without a fault";
    }
    std::vector<PrefsEntries> accepted = {kNew};
    // Before a first save the old state is an empty store, so an empty map takes the place of
    // kOld.
    accepted.push_back(scenario.oldStoreExists ? kOld : PrefsEntries{});
    for (const auto& image : disk.afterCrash()) {
        if (auto problem = Recover(disk.folder, image, accepted); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace

TEST(PrefsFaultInjection, EveryStopPointOfASaveLeavesTheOldOrTheNewStore)
{
    gs::test::LogCapture quiet;
    const Scenario scenarios[] = {
        {"memory disk, existing store", MemoryDisk, true},
        {"memory disk, first save", MemoryDisk, false},
        {"real files, existing store", RealDisk, true},
        {"real files, first save", RealDisk, false},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        int steps = 0;
        // The run without a stop counts the steps and proves that a plain save works. It is an
        // ASSERT because a count of zero would let the loop below pass without trying anything.
        ASSERT_EQ(CrashAt(scenario, 0, &steps, nullptr), "");
        std::set<std::string> stopNames;
        int recovered = 0;
        for (int stopAt = 1; stopAt <= steps; ++stopAt) {
            const std::string problem = CrashAt(scenario, stopAt, nullptr, &stopNames);
            EXPECT_EQ(problem, "") << "stop point " << stopAt;
            recovered += problem.empty() ? 1 : 0;
        }
        std::cout << "fault-injection (" << scenario.name << "): " << steps << " stop points tried, " << recovered
                  << " recovered\n";
        EXPECT_EQ(recovered, steps);
        const std::set<std::string> expected = {"make folders", "create", "write (torn)", "flush",
                                                "close",        "rename", "folder flush"};
        // Guards against a save that skips a stage, which would leave fewer stop points but no
        // failure. Extra names are allowed. std::includes needs sorted ranges, which std::set
        // provides, and a stopped write appears under the name it gets after landing half its
        // bytes.
        EXPECT_TRUE(std::includes(stopNames.begin(), stopNames.end(), expected.begin(), expected.end()));
    }
}
