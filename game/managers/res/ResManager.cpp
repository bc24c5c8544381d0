/*
 * Builds loader addresses from short names and starts scene loads, reporting each result through a
 * callback. One instance lives in each engine context, while the loader itself is fetched again
 * for every request.
 */
#include "game/managers/res/ResManager.hpp"

#include "game/logger/Log.hpp"

#include <engine/base/EngineContext.hpp>

namespace Game::Managers {

ResManager& ResManager::Instance()
{
    // One per run, in its engine context.
    struct Slot {
        // A struct local to a member function shares its access rights, so it can use the private
        // constructor.
        ResManager manager;
    };
    return engine::EngineContext::Current().Get<Slot>().manager;
}

engine::AssetLoader& ResManager::Loader()
{
    return engine::AssetLoader::Require();
}

// For Audio, "tap.wav" becomes ResPath + "Audio/WAV/tap.wav". For LevelPrefab, "7" becomes
// "Level7", without ResPath. File extensions are the caller's part, as nothing is appended here.
std::string ResManager::GetAddress(ResType type, std::string_view resName) const
{
    switch (type) {
    case ResType::Audio:
        return ResPath + AudioPath + std::string(resName);
    case ResType::Img:
        return ResPath + ImgPath + std::string(resName);
    case ResType::LevelPrefab:
        return LevelPrefabPath + std::string(resName);
    case ResType::None:
    case ResType::Config:
    case ResType::Prefab:
        break;
    }
    return std::string(resName);
}

void ResManager::LoadScene(std::string_view sceneName, engine::LoadSceneMode mode, SceneCallback callback)
{
    std::string address = scenePath + std::string(sceneName) + ".stage";
    Log::Info("加载资源包" + address);
    // The loader activates a scene the moment it is built; load priority has no meaning for it.
    Loader().LoadScene(address, mode,
                       [address, mode, callback = std::move(callback)](const engine::SceneOperation& operation) {
                           if (!operation.Succeeded) {
                               Log::Error("加载场景失败" + address);
                               return;
                           }
                           if (callback) {
                               callback(operation.Result, mode);
                           }
                       });
}

} // namespace Game::Managers
