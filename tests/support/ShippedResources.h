#pragma once

#include "platform/anim/AnimationLibrary.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/resources/Resources.h"

// The game's own data for a test, as a run of the game finds it: the templates, scenes and settings
// of the resources folder and the animations beside them. False when the folder cannot be taken.
inline bool UseShippedResources() {
    const bool taken = platform::Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES);
    platform::AnimationLibrary::SetRoot(LASTEVAC_SOURCE_RESOURCES "/Animations");
    return taken;
}

// UseShippedResources and the shipped sounds in the library the game plays from. Fixtures call it
// once (in a function-local static): describing every sound again on each test would only cost time.
inline bool UseShippedResourcesAndSounds() {
    const bool taken = UseShippedResources();
    platform::SoundLibrary::Instance().LoadAll(LASTEVAC_SOURCE_RESOURCES);
    return taken;
}
