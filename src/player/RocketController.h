#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/resources/TemplateRef.h"

#include <string_view>
#include <vector>

class ICanTakeDamage;

// A called-in rocket. Its fall is an animation whose impact event ("TriggerFire") hurts every enemy of the
// level wherever it stands, then the rocket is gone.
class RocketController : public platform::Component {
public:
    platform::AudioClipPtr soundExplosion;
    platform::TemplateRef explosionFX; // optional; a new copy at the impact
    float damage = 150;

    void TriggerFire();
    // The enemies a strike reaches: every active damageable object on the "Enemy" layer.
    static std::vector<ICanTakeDamage*> EnemiesInLevel();

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
