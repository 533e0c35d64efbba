/*
 * Plays a sound on the first particle collision after enabling and ignores the later ones.
 * allowPlaySound is the latch between the two callbacks: OnEnable opens it and the first collision
 * closes it.
 */
#include "presentation/ShellParticleSound.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipField.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(ShellParticleSound);

void ShellParticleSound::OnEnable() {
    allowPlaySound = true;
}

void ShellParticleSound::OnParticleCollision(platform::ParticleSystem&, const platform::Particle&) {
    if (!allowPlaySound) return;
    SoundManager::PlaySfx(shellSound, shellSoundVolume);
    allowPlaySound = false;
}

void ShellParticleSound::Describe(platform::FieldVisitor& v) {
    platform::DescribeClip(v, "shellSound", shellSound);
    v.Field("shellSoundVolume", shellSoundVolume);
    // A value given here lasts only until the next OnEnable, which sets it to true.
    v.Field("allowPlaySound", allowPlaySound);
}
