#pragma once

#include <string>

namespace platform {
class UiImage;
}

// The sound and music switches that the home screen and the pause screen share: the run-long flags,
// the volumes of the scene's channels and the pictures of the switch buttons.
namespace SoundSwitches {
void ShowSound(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite);
void ShowMusic(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite);
// Effect volume 1 or 0, music volume the scene's music volume or 0.
void ApplySound();
void ApplyMusic();
// Flip the flag, then show and apply it.
void ToggleSound(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite);
void ToggleMusic(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite);
} // namespace SoundSwitches
