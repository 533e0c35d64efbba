/*
 * Runs a scene's audio through two channels that Awake creates, one for looping music and one for
 * effects. The static calls look up the current manager and pass its channel to a PlaySound
 * overload, which compares the channel's address with the music channel's to choose between
 * replacing the tune and adding a one-shot. The overloads that take a volume also consult the
 * isMusic and isSound switches of GlobalValue. Awake has to run before any of these calls, because
 * they dereference the channels as soon as a manager is found.
 */
#include "audio/SoundManager.h"

#include "core/GlobalValue.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"

void SoundManager::Awake() {
    instance.Claim(*this);
    musicAudio = std::make_unique<platform::AudioChannel>("music");
    musicAudio->SetLoop(true);
    // Stays in force until a PlayMusic call with a volume and a non-null clip overwrites it; a
    // scene whose musicsGame is null keeps 0.5.
    musicAudio->SetVolume(0.5f);
    soundFx = std::make_unique<platform::AudioChannel>("effects");
}

void SoundManager::Start() {
    PlayMusic(musicsGame, musicsGameVolume);
}

REGISTER_COMPONENT(SoundManager);

// The visitor receives these names as strings, so renaming a member does not rename its field.
void SoundManager::Describe(platform::FieldVisitor& v) {
    using platform::DescribeClip;
    DescribeClip(v, "musicsGame", musicsGame);
    v.Field("musicsGameVolume", musicsGameVolume);
    DescribeClip(v, "beginSoundInMainMenu", beginSoundInMainMenu);
    DescribeClip(v, "soundClick", soundClick);
    DescribeClip(v, "soundPause", soundPause);
    DescribeClip(v, "swapGun", swapGun);
    DescribeClip(v, "chooseGun", chooseGun);
    DescribeClip(v, "moveOn", moveOn);
    DescribeClip(v, "soundPurchased", soundPurchased);
    DescribeClip(v, "soundUpgrade", soundUpgrade);
    DescribeClip(v, "soundNotEnoughCoin", soundNotEnoughCoin);
    DescribeClip(v, "soundUnlockGun", soundUnlockGun);
    DescribeClip(v, "soundVictoryPanel", soundVictoryPanel);
    DescribeClip(v, "BTsoundOpen", BTsoundOpen);
    DescribeClip(v, "BTsoundHide", BTsoundHide);
    DescribeClip(v, "BTsoundUseBoost", BTsoundUseBoost);
}

// The volume properties and music calls expect the scene's manager; without one they do nothing
// rather than fail, so a scene built without sound still runs.
float SoundManager::MusicVolume() {
    return Instance() ? Instance()->musicAudio->Volume() : 0.0f;
}
void SoundManager::MusicVolume(float value) {
    if (Instance()) Instance()->musicAudio->SetVolume(value);
}
float SoundManager::SoundVolume() {
    return Instance() ? Instance()->soundFx->Volume() : 0.0f;
}
// PlaySound reads this level back as the base volume of each one-shot it starts.
void SoundManager::SoundVolume(float value) {
    if (Instance()) Instance()->soundFx->SetVolume(value);
}

void SoundManager::PlaySfx(const Clip& clip) {
    if (Instance()) Instance()->PlaySound(clip, *Instance()->soundFx);
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
    if (Instance()) Instance()->PlaySound(clip, *Instance()->soundFx, volume);
}

// The empty check comes first because there would be no element to pick. With three clips the call
// is Range(0, 3), and the index must come out as 0, 1 or 2.
void SoundManager::PlaySfx(const std::vector<Clip>& clips) {
    if (!Instance() || clips.empty()) return;
    // Which variation plays is cosmetic: it must not move the gameplay random numbers.
    PlaySfx(clips[static_cast<size_t>(platform::CosmeticRandom::Range(0, static_cast<int>(clips.size())))]);
}

void SoundManager::PlaySfx(const std::vector<Clip>& clips, float volume) {
    if (!Instance() || clips.empty()) return;
    PlaySfx(clips[static_cast<size_t>(platform::CosmeticRandom::Range(0, static_cast<int>(clips.size())))],
            volume);
}

void SoundManager::PlayMusic(const Clip& clip, float volume) {
    if (Instance()) Instance()->PlaySound(clip, *Instance()->musicAudio, volume);
}

// Keeps whatever volume the music channel has now, including the zero set while isMusic was off.
void SoundManager::PlayMusic(const Clip& clip) {
    if (Instance()) Instance()->PlaySound(clip, *Instance()->musicAudio);
}

void SoundManager::Click() {
    PlaySfx(Instance() ? Instance()->soundClick : nullptr);
}

void SoundManager::ClickBut() {
    PlaySfx(soundClick);
}

// Touches the mute flag and writes no volume. PlaySound does not clear the flag, so whoever mutes
// the music must also call this with false.
void SoundManager::PauseMusic(bool isPause) {
    musicAudio->SetMute(isPause);
}

void SoundManager::PlaySound(const Clip& clip, platform::AudioChannel& channel) {
    if (!clip || !Instance()) return;
    if (&channel == musicAudio.get()) {
        channel.SetClip(clip);
        channel.Play();
        return;
    }
    channel.PlayOneShot(clip, SoundVolume());
}

// A null clip returns before anything changes, so the current tune and its volume stay as they
// were.
void SoundManager::PlaySound(const Clip& clip, platform::AudioChannel& channel, float volume) {
    if (!clip) return;
    if (&channel == musicAudio.get()) {
        // With music switched off the clip is still set and started, at volume zero, so a later
        // MusicVolume(value) acts on the right tune.
        channel.SetVolume(GlobalValue::isMusic ? volume : 0.0f);
        channel.SetClip(clip);
        channel.Play();
        return;
    }
    // The two volumes multiply: an effect level of 0.5 and a volume of 0.8 play the clip at 0.4.
    if (GlobalValue::isSound) channel.PlayOneShot(clip, SoundVolume() * volume);
}
