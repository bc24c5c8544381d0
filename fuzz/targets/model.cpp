// The saved "model" record as the store hands it to GameModel::Load, and the record a loaded model writes back.
#include "FuzzInput.hpp"

#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"

#include <engine/base/Installed.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::Domain::GameModel;
    engine::PrefsEntries stored;
    stored[std::string(GameModel::ModelKey)] = std::string(gs::fuzz::AsText(data, size));
    engine::Installed<engine::PrefsStore> store(std::make_unique<engine::MemoryPrefsBackend>(std::move(stored)));

    auto config = std::make_shared<Game::Config::GameConfig>();
    // As shipped: a stored level below 1 reads as 1, so a model starting at level 0 would not read back unchanged.
    config->DefaultLevel = 1;
    const auto model = GameModel::Load(config);
    model->LoadPassNumStr();
    // What Save would write must read back as the same model.
    const std::string record = model->ToRecord();
    const auto again = GameModel::FromRecord(record);
    if (!again) {
        gs::fuzz::Fail("a saved model is refused when read back");
    }
    if (again->ToRecord() != record) {
        gs::fuzz::Fail("a saved model does not read back unchanged");
    }
    return 0;
}
