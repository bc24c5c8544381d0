/*
 * Connects the "AudioSource" entries of loaded files to the component's setters. Volume and loop
 * apply directly, while the clip address goes through the asset loader, whose callback sets the
 * clip.
 */
#include <engine/audio/AudioComponents.hpp>

#include <engine/asset/AssetLoader.hpp>
#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Node.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include <utility>

namespace engine {

void LoadAudioSourceClip(AudioSource& source, const AssetAddress& clip)
{
    if (clip.Empty()) {
        return;
    }
    AssetLoader* loader = AssetLoader::Current();
    if (loader == nullptr) {
        EngineLog::Error("AudioSource on \"" + source.GetNode().Name() + "\": no asset loader to load the clip " +
                         clip.address);
        return;
    }
    // The callback holds a handle because a plain reference would dangle if the source were
    // destroyed before the load finished.
    Handle<AudioSource> handle(&source);
    loader->LoadAsset<AudioClip>(clip.address, [handle](const AssetOperation<AudioClip>& operation) {
        AudioSource* target = handle.Get();
        // After a failed load the source keeps the clip it had.
        if (operation.Succeeded && target != nullptr) {
            target->SetClip(operation.Result);
        }
    });
}

void RegisterAudioComponents(ComponentRegistry& registry)
{
    // Values pass through the setters, so a volume of 1.5 is stored as 1.
    registry.Register<AudioSource>("AudioSource")
        .Property<AssetAddress>("clip", &LoadAudioSourceClip)
        .Property<float>("volume", &AudioSource::SetVolume)
        .Property<bool>("loop", &AudioSource::SetLoop);
}

} // namespace engine
