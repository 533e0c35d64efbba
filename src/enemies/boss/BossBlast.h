#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>

// The blast a boss's shell leaves where it bursts: everything of targetLayer within radius takes damage
// once, the pooled blastFX shows and the sound plays; then the object removes itself.
class BossBlast : public platform::Component {
public:
    platform::LayerMask targetLayer;
    float radius = 1.5f;
    float damage = 20;
    platform::TemplateRef blastFX; // pooled
    platform::AudioClipPtr sound;
    float soundVolume = 0.8f;

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
