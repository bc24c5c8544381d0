/*
 * Plays sounds by name, keeping one reusable source per name. PlayAudio either restarts a stored
 * source or asks ResManager for the clip, and the finished load goes on to OnAudioLoaded, which
 * builds the source, starts it and stores it. StopAudio destroys the sources and raises a per-name
 * count, by which a load still under way learns that it is no longer wanted. GameManager must be
 * injected before the first PlayAudio, because its model holds the sound setting.
 */
#include "game/managers/audio/AudioManager.hpp"

#include "game/domain/GameModel.hpp"
#include "game/logger/Log.hpp"
#include "game/managers/res/ResManager.hpp"

#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/base/EngineContext.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>

#include <stdexcept>
#include <utility>

namespace Game::Managers {

engine::Handle<AudioManager>& AudioManager::Recorded()
{
    struct Slot {
        engine::Handle<AudioManager> handle;
    };
    return engine::EngineContext::Current().Get<Slot>().handle;
}

AudioManager* AudioManager::Instance()
{
    // The handle yields null once the recorded manager is destroyed, and the search below then
    // runs again.
    if (AudioManager* recorded = Recorded().Get()) {
        return recorded;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    AudioManager* manager = world->FindObjectOfType<AudioManager>();
    if (manager == nullptr) {
        manager = world->CreateNode("AudioManager")->AddComponent<AudioManager>();
    }
    Recorded() = engine::Handle<AudioManager>(manager);
    return manager;
}

void AudioManager::ResetForTests()
{
    Recorded() = {};
}

void AudioManager::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&AudioManager::_gameManager>();
}

void AudioManager::PlayAudio(std::string_view audioName, bool looping, bool forcePlay)
{
    if (!_gameManager || !_gameManager->Model) {
        // Missing wiring is reported by an exception, before the sound setting can be read.
        throw std::logic_error("AudioManager: no GameManager with a model has been injected");
    }
    if (!_gameManager->Model->isSound) {
        return;
    }
    std::string name(audioName);
    Log::Info("加载音频：" + name);

    auto stored = audioSources.find(audioName);
    // A source whose node was destroyed behind our back can never sound again; load the sound afresh.
    if (stored != audioSources.end() && stored->second.AudioSource() == nullptr) {
        audioSources.erase(stored);
        stored = audioSources.end();
    }
    if (stored == audioSources.end()) {
        // The load can finish after this component is gone, so the callback holds a handle instead
        // of a bare pointer.
        engine::Handle<AudioManager> self(this);
        // Example: the count is 0 at the request and StopAudio raises it to 1, so the arriving
        // clip sees 1 != 0 and is dropped. A PlayAudio made after that stop captures 1 and its
        // clip does start.
        const int stopsAtRequest = _stopCounts[name];
        ResManager::Instance().LoadAssetSync<engine::AudioClip>(
            ResType::Audio, name + ".wav",
            [self, name, looping, stopsAtRequest](bool isSuccess, std::shared_ptr<const engine::AudioClip> clip) {
                AudioManager* manager = self.Get();
                if (!isSuccess || manager == nullptr) {
                    return;
                }
                // Sound switched off or this sound stopped while it loaded: starting it now would play
                // a sound nobody can stop, or one the player has turned off.
                if (!manager->_gameManager->Model->isSound || manager->_stopCounts[name] != stopsAtRequest) {
                    return;
                }
                manager->OnAudioLoaded(name, looping, std::move(clip));
            });
        return;
    }
    CustomAudioSource& source = stored->second;
    // A sound already marked as playing is left to run on, so repeated requests for music do not
    // restart it; forcePlay overrides this.
    if (!source.IsPlaying() || forcePlay) {
        source.Play(looping);
    }
}

void AudioManager::OnAudioLoaded(const std::string& audioName, bool looping,
                                 std::shared_ptr<const engine::AudioClip> clip)
{
    Log::Info("加载音频成功：" + audioName);
    engine::Node* node = GetNode().GetWorld().CreateNode("AudioSource_" + audioName, &GetNode());
    auto* audioSource = node->AddComponent<engine::AudioSource>();
    audioSource->SetClip(std::move(clip));
    audioSource->SetVolume(1.0f);
    // Fades are chosen once, from the request that loaded the sound; a later PlayAudio that reuses
    // the source with another looping value leaves them as they are.
    if (looping) {
        audioSource->SetFades(MusicFadeInSeconds, MusicFadeOutSeconds);
    }
    CustomAudioSource source(audioSource);
    // Played before it is stored, because the maps keep copies and the copy must carry the flags
    // Play sets.
    source.Play(looping);
    // Two overlapping first requests each play their own source; only the first to arrive is kept.
    if (!audioSources.try_emplace(audioName, source).second) {
        _overlapSources.emplace(audioName, source);
    }
}

void AudioManager::DestroySource(CustomAudioSource& source)
{
    source.Stop();
    // The node may already be gone, in which case there is nothing left to destroy.
    if (engine::AudioSource* audioSource = source.AudioSource()) {
        GetNode().GetWorld().Destroy(&audioSource->GetNode());
    }
}

void AudioManager::StopAudio(std::string_view audioName)
{
    // Counted even when nothing is stored, since a load may still be on its way.
    ++_stopCounts[std::string(audioName)];
    auto [first, last] = _overlapSources.equal_range(audioName);
    for (auto it = first; it != last; ++it) {
        // Each source is destroyed before its entry is erased, as the reference points into the
        // map.
        DestroySource(it->second);
    }
    // The overlapping sources are finished before the early return below, so they are stopped even
    // when no stored source remains.
    _overlapSources.erase(first, last);
    auto stored = audioSources.find(audioName);
    if (stored == audioSources.end()) {
        return;
    }
    DestroySource(stored->second);
    audioSources.erase(stored);
}

const CustomAudioSource* AudioManager::FindAudioSource(std::string_view audioName) const
{
    auto stored = audioSources.find(audioName);
    return stored == audioSources.end() ? nullptr : &stored->second;
}

void AudioManager::OnDestroy()
{
    // Drops only the records; the source nodes, created under this node, are not stopped or
    // destroyed here.
    audioSources.clear();
    _overlapSources.clear();
}

} // namespace Game::Managers
