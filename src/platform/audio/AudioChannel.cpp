/*
 * Keeps a channel's settings and passes each change on to the current AudioSystem, if there is
 * one. The fields are changed before the system is called, because the system is handed the
 * channel itself and not the new value. Playing state and position are asked of the system by id.
 */
#include "platform/audio/AudioChannel.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Ids start at 1 and are not reused when a channel goes.
int nextChannelId = 1;

} // namespace

AudioChannel::AudioChannel(std::string name) : id(nextChannelId++), name(std::move(name)) {
    if (auto* system = AudioSystem::Current()) system->Register(*this);
}

AudioChannel::~AudioChannel() {
    if (auto* system = AudioSystem::Current()) system->Release(id);
}

void AudioChannel::SetClip(AudioClipPtr newClip) {
    // Compares the pointers, so setting the same clip again leaves it playing.
    if (newClip == clip) return;
    clip = std::move(newClip);
    if (auto* system = AudioSystem::Current()) system->StopMain(*this);
}

void AudioChannel::SetVolume(float value) {
    // NaN and both infinities become 0, so even positive infinity silences the channel instead of
    // giving full volume.
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (auto* system = AudioSystem::Current()) system->Refresh(*this);
}

void AudioChannel::SetMute(bool value) {
    mute = value;
    if (auto* system = AudioSystem::Current()) system->Refresh(*this);
}

void AudioChannel::Play() {
    // Without a playable clip this returns before the pause is lifted.
    if (!IsPlayable(clip)) return;
    paused = false;
    auto* system = AudioSystem::Current();
    if (!system) return;
    system->Refresh(*this); // one-shots held by a pause resume with the new start
    system->Play(*this);
}

void AudioChannel::Stop() {
    paused = false;
    if (auto* system = AudioSystem::Current()) system->Stop(*this);
}

void AudioChannel::Pause(bool value) {
    if (paused == value) return;
    paused = value;
    if (auto* system = AudioSystem::Current()) system->Refresh(*this);
}

bool AudioChannel::IsPlaying() const {
    auto* system = AudioSystem::Current();
    return !paused && system && system->IsPlaying(id);
}

void AudioChannel::PlayOneShot(const AudioClipPtr& oneShot, float volumeFactor) {
    if (paused || !IsPlayable(oneShot)) return;
    if (auto* system = AudioSystem::Current()) system->PlayOneShot(*this, oneShot, volumeFactor);
}

float AudioChannel::Time() const {
    auto* system = AudioSystem::Current();
    return system ? static_cast<float>(system->Position(id)) : 0.0f;
}

} // namespace platform
