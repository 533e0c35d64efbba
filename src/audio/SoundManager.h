/*
 * Gives game code one place to request sound without holding a reference to the manager. The
 * static calls find the scene's manager themselves and do nothing when there is none, while the
 * instance methods need a manager that has been through Awake. The clips are public fields filled
 * through Describe, and LevelMusic may replace musicsGame before or after Start plays it.
 */
#pragma once

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"

#include <memory>
#include <vector>

// The scene's music and sound effects: one looping music channel and one effect channel on which
// effects overlap as one-shots. Each scene has its own manager and starts its own music.
class SoundManager : public platform::Component {
public:
    using Clip = platform::AudioClipPtr;

    // Null while no manager is registered, so callers test it before use.
    static SoundManager* Instance() { return instance.Get(); }

    Clip musicsGame;
    // Volume that Start gives the scene's tune; LevelMusic reuses it when it switches tunes.
    float musicsGameVolume = 0.5f;
    Clip beginSoundInMainMenu;
    Clip soundClick;
    Clip soundPause;
    Clip swapGun;
    Clip chooseGun;
    Clip moveOn;
    Clip soundPurchased;
    Clip soundUpgrade;
    Clip soundNotEnoughCoin;
    Clip soundUnlockGun;
    Clip soundVictoryPanel;
    Clip BTsoundOpen;
    Clip BTsoundHide;
    Clip BTsoundUseBoost;

    static float MusicVolume();
    static void MusicVolume(float value);
    static float SoundVolume();
    static void SoundVolume(float value);

    static void PlaySfx(const Clip& clip);
    static void PlaySfx(const Clip& clip, float volume);
    static void PlaySfx(const std::vector<Clip>& clips);
    static void PlaySfx(const std::vector<Clip>& clips, float volume);
    static void PlayMusic(const Clip& clip, float volume);
    static void PlayMusic(const Clip& clip);
    static void Click();

    void ClickBut();
    void PauseMusic(bool isPause);
    void PlaySound(const Clip& clip, platform::AudioChannel& channel);
    void PlaySound(const Clip& clip, platform::AudioChannel& channel, float volume);

    // Dereferences a pointer that is null until Awake has run.
    platform::AudioChannel& MusicChannel() { return *musicAudio; }
    platform::AudioChannel& EffectChannel() { return *soundFx; }

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<SoundManager> instance;

    // Its address is also how PlaySound recognises music.
    std::unique_ptr<platform::AudioChannel> musicAudio;
    std::unique_ptr<platform::AudioChannel> soundFx;
};
