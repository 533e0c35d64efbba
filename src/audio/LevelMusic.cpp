#include "audio/LevelMusic.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipField.h"
#include "platform/resources/ComponentRegistry.h"

REGISTER_COMPONENT(LevelMusic);

void LevelMusic::Describe(platform::FieldVisitor& v) {
    platform::DescribeClip(v, "music", music);
}

// The level is placed while the scene is being created, normally before the sound manager starts
// its music: handing over the clip here means the scene's tune is never heard first.
void LevelMusic::Awake() {
    if (music && SoundManager::Instance()) SoundManager::Instance()->musicsGame = music;
}

// A manager that has started already (or was created after the level) plays the scene's tune;
// switch it over, at the scene's own volume, unless ours is the one playing.
void LevelMusic::Start() {
    auto* manager = SoundManager::Instance();
    if (!music || !manager) return;
    manager->musicsGame = music;
    if (manager->MusicChannel().Clip() == music) return;
    SoundManager::PlayMusic(music, manager->musicsGameVolume);
}
