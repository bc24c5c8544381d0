// The outcome of one load as its completion callback sees it.
#pragma once

#include "engine/asset/LoadSceneMode.hpp"

#include <memory>
#include <string>

namespace engine {

class Scene;

template <class T> struct AssetOperation {
    bool Succeeded = false;
    std::shared_ptr<const T> Result;
    // "LoadAsset(Level7 -> levels/Level7.json)"; what a failure message names.
    std::string Name;
    // Why it failed; empty on success.
    std::string Error;
};

struct SceneOperation {
    bool Succeeded = false;
    // Owned by the world; may be unloaded later.
    Scene* Result = nullptr;
    LoadSceneMode Mode = LoadSceneMode::Single;
    std::string Name;
    std::string Error;
};

} // namespace engine
