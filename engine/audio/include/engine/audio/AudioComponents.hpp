// Registers "AudioSource" for template and scene files: clip (an asset address), volume, loop.
#pragma once

#include <engine/reflect/AssetAddress.hpp>

namespace engine {

class AudioSource;
class ComponentRegistry;

// The clip arrives from the running asset loader in a later frame, and only while the source still exists.
// An empty address leaves the source without a clip.
void LoadAudioSourceClip(AudioSource& source, const AssetAddress& clip);
void RegisterAudioComponents(ComponentRegistry& registry);

} // namespace engine
