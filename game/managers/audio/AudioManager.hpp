// Plays the game's sounds by name: each is loaded on first use, gets its own source under this node, and is reused.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/CustomAudioSource.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Game::Managers {

class AudioManager : public engine::Component, public Injection::IInjectable {
public:
    // The recorded manager, else the first one in the loaded scenes, else a new one on a new "AudioManager" node.
    // Nullptr without a world.
    static AudioManager* Instance();
    // Forgets the recorded manager so that the next Instance looks again.
    static void ResetForTests();

    // A sound loaded to loop (the music) swells in over this long when it starts and dies away when it stops.
    static constexpr double MusicFadeInSeconds = 2.0;
    static constexpr double MusicFadeOutSeconds = 0.8;

    void DeclareSlots(Injection::SlotList& slots) const override;

    // Does nothing while sound is off. A stored sound restarts only when it is not playing or forcePlay is set.
    void PlayAudio(std::string_view audioName, bool looping, bool forcePlay);
    // Stops the sound and forgets it, so the next PlayAudio loads it again; a load still on its way is dropped.
    void StopAudio(std::string_view audioName);

    // Nullptr for a sound that is not loaded.
    const CustomAudioSource* FindAudioSource(std::string_view audioName) const;

protected:
    void OnDestroy() override;

private:
    void OnAudioLoaded(const std::string& audioName, bool looping, std::shared_ptr<const engine::AudioClip> clip);
    void DestroySource(CustomAudioSource& source);

    Injection::Inject<GameManager> _gameManager;
    std::map<std::string, CustomAudioSource, std::less<>> audioSources;
    // Sources of overlapping first requests that lost the race to be stored; StopAudio must still reach them.
    std::multimap<std::string, CustomAudioSource, std::less<>> _overlapSources;
    // Counts StopAudio calls per name, so a load requested before a stop does not start after it.
    std::map<std::string, int, std::less<>> _stopCounts;

    // The live one of the current run, kept in its engine context.
    static engine::Handle<AudioManager>& Recorded();
};

} // namespace Game::Managers
