#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/particles/ParticleCollisionReceiver.h"

#include <string_view>

// One clink per burst of ejected shells: the first shell that touches the floor after the effect is
// switched on plays the sound, the rest of the burst stays quiet.
class ShellParticleSound : public platform::Component, public platform::ParticleCollisionReceiver {
public:
    platform::AudioClipPtr shellSound;
    float shellSoundVolume = 0.5f;
    bool allowPlaySound = true;

    void OnEnable() override;
    void OnParticleCollision(platform::ParticleSystem& system, const platform::Particle& particle) override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
