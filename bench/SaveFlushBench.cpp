// What one save of the player's progress costs on the desktop store: the model record plus the skin and ground
// flags written to a new file, flushed, renamed over the old one and the folder flushed. Wall time, since the
// flushes wait on the disk rather than the processor.
#include "game/domain/GameModel.hpp"

#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

void BM_SaveFlush(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gs_bench_save_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::FilePrefsSettings settings;
    settings.folder = folder.string();
    engine::PrefsStore store(std::make_unique<engine::FilePrefsBackend>(settings));
    Game::Domain::GameModel model;
    model.Level = 57;
    model.TrulyLevel = 57;
    model.Cash = 12'345;
    model.stepBackCount = 5;
    model.addPillarCount = 3;
    for (int i = 0; i < 8; ++i) {
        store.SetInt(std::to_string(i) + "PlayerBeenBought", 1);
        store.SetInt(std::to_string(i) + "PlayerGroundBeenBought", 1);
    }
    store.SetInt("guide", 1);
    store.SetInt("NumberOfHudOpenings", 4);
    for (auto _ : state) {
        ++model.Cash;
        store.SetString(Game::Domain::GameModel::ModelKey, model.ToRecord());
        if (!store.Save()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / settings.fileName));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
