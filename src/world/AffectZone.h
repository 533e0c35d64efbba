#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/resources/TemplateRef.h"
#include "world/AffectZoneType.h"

#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Collider2D;
} // namespace platform

class Enemy;

// A patch of ground the player can strike with lightning, frost or poison. Hidden until an effect button
// shows every zone of the level; the one tapped then works on the enemies standing in it: lightning and
// poison pulse for a while, frost freezes everyone once.
class AffectZone : public platform::Component {
public:
    bool isActived = false;

    float lightingActiveTime = 3;
    float lightingDamage = 10;        // per strike per enemy
    platform::TemplateRef lightingFX; // pooled, on each enemy struck
    float lightingRate = 1;           // seconds between pulses
    platform::AudioClipPtr lightingSound;

    float frozenAffectTime = 3; // how long enemies stay frozen, and the ice effect lasts
    float frozenDamage = 10;
    platform::TemplateRef frozenFX; // pooled
    platform::AudioClipPtr forzenSound;

    float poisonActiveTime = 3;     // how long the zone works, and the poison lasts on an enemy
    float poisonAffectTime = 3;     // how long the poison effect shows on an enemy
    float poisonDamage = 10;        // per second
    platform::TemplateRef poisonFX; // pooled
    float poisonRate = 0.5f;
    platform::AudioClipPtr poisonSound;

    // Enemies touching the zone now; a fresh list each time it is shown.
    std::vector<platform::Ref<Enemy>> listEnemyInZone;
    AffectZoneType zoneType = AffectZoneType::Lighting;
    platform::Ref<platform::Animator> anim; // bool "isActivating" while the zone works

    void Active(AffectZoneType type);
    void Stop();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerStay2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine ActiveCo();
    platform::Routine StopActiveCo();
    platform::Routine PulseCo();
    void Strike(Enemy& enemy);
    void Freeze(Enemy& enemy);
    void Poison(Enemy& enemy);
    // The next pooled copy of `effect` on the enemy, living `lifeTime` seconds when that is above 0.
    void ShowEffect(const platform::TemplateRef& effect, const Enemy& enemy, float lifeTime);
    static Enemy* EnemyOf(platform::Collider2D* other);
};
