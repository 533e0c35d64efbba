#pragma once

#include "audio/SoundManager.h"

// Menu controls play the scene's clips through its sound manager; a scene without one stays silent.
namespace UiSounds {

inline void Play(SoundManager::Clip SoundManager::*clip) {
    if (SoundManager::Instance()) SoundManager::PlaySfx(SoundManager::Instance()->*clip);
}

} // namespace UiSounds
