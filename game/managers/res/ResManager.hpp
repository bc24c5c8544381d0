// Turns short resource names into loader addresses and reports each finished load to a callback.
#pragma once

#include "game/managers/res/ResType.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/LoadSceneMode.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Object.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace Game::Managers {

// A UI image or any stand-in: a component that can be handed a picture.
template <class T>
concept PictureTarget = std::derived_from<T, engine::Component> &&
    requires(T& target, std::shared_ptr<const engine::Picture> picture)
{
    target.SetPicture(picture);
};

class ResManager final : public engine::Object {
public:
    using SceneCallback = std::function<void(engine::Scene*, engine::LoadSceneMode)>;
    template <class T> using AssetCallback = std::function<void(bool isSuccess, std::shared_ptr<const T> asset)>;

    static ResManager& Instance();

    const std::string scenePath = "Assets/Vantrell/Tumblewick/Scenes/";
    const std::string ResPath = "Assets/Vantrell/Tumblewick/Res/";
    const std::string AudioPath = "Audio/WAV/";
    const std::string ImgPath = "Img/";
    const std::string LevelPrefabPath = "Level";
    const std::string levelPath = "Level/Level";
    const std::string ConfigPath = "Game";

    // Audio, Img and LevelPrefab get their fixed prefixes; every other kind uses the name unchanged.
    std::string GetAddress(ResType type, std::string_view resName) const;

    // A failed load is an error line and never calls back.
    void LoadScene(std::string_view sceneName, engine::LoadSceneMode mode, SceneCallback callback = {});

    // Asynchronous despite the name; the callback runs in a later frame, and only on success.
    template <class T> void LoadAssetSync(ResType type, std::string_view resName, AssetCallback<T> callback)
    {
        Loader().LoadAsset<T>(GetAddress(type, resName),
                              [callback = std::move(callback)](const engine::AssetOperation<T>& operation) {
                                  if (!operation.Succeeded) {
                                      engine::EngineLog::Error("Failed to load res: " + operation.Name);
                                      return;
                                  }
                                  if (callback) {
                                      callback(true, operation.Result);
                                  }
                              });
    }

    // As LoadAssetSync, but a failed load also reaches the callback, as (false, nullptr), after its error line.
    template <class T> void LoadAssetOrFailure(ResType type, std::string_view resName, AssetCallback<T> callback)
    {
        Loader().LoadAsset<T>(GetAddress(type, resName),
                              [callback = std::move(callback)](const engine::AssetOperation<T>& operation) {
                                  if (!operation.Succeeded) {
                                      engine::EngineLog::Error("Failed to load res: " + operation.Name);
                                  }
                                  if (callback) {
                                      callback(operation.Succeeded, operation.Succeeded ? operation.Result : nullptr);
                                  }
                              });
    }

    // Shows iconId + ".png" in the image once it arrives, if the image still exists then.
    template <PictureTarget Image> void LoadImg(Image* image, std::string_view iconId)
    {
        engine::Handle<engine::Component> handle = image->GetHandle();
        LoadAssetSync<engine::Picture>(ResType::Img, std::string(iconId) + ".png",
                                       [handle](bool isSuccess, std::shared_ptr<const engine::Picture> picture) {
                                           auto* target = dynamic_cast<Image*>(handle.Get());
                                           if (isSuccess && target != nullptr) {
                                               target->SetPicture(std::move(picture));
                                           }
                                       });
    }

private:
    ResManager() = default;
    // The running loader; none is a wiring error (std::logic_error).
    static engine::AssetLoader& Loader();
};

} // namespace Game::Managers
