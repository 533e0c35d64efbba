/*
 * Ties the two on/off flags in GlobalValue to the switch pictures and to the sound manager's
 * volumes. A toggle flips its flag first, because the picture and the volume are both worked out
 * from it afterwards. A Show or Apply function called alone only brings its side in line with the
 * flag.
 */
#include "ui/SoundSwitches.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/ui/UiImage.h"

namespace SoundSwitches {

namespace {
void Show(platform::UiImage* image, bool on, const std::string& onSprite, const std::string& offSprite) {
    if (image) image->sprite = on ? onSprite : offSprite;
}
} // namespace

void ShowSound(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite) {
    Show(image, GlobalValue::isSound, onSprite, offSprite);
}

void ShowMusic(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite) {
    Show(image, GlobalValue::isMusic, onSprite, offSprite);
}

void ApplySound() {
    SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

// The music level is a field of the manager instance, so without one no volume is set.
void ApplyMusic() {
    if (auto* sound = SoundManager::Instance())
        SoundManager::MusicVolume(GlobalValue::isMusic ? sound->musicsGameVolume : 0.0f);
}

void ToggleSound(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite) {
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowSound(image, onSprite, offSprite);
    ApplySound();
}

void ToggleMusic(platform::UiImage* image, const std::string& onSprite, const std::string& offSprite) {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowMusic(image, onSprite, offSprite);
    ApplyMusic();
}

} // namespace SoundSwitches
