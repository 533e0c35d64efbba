#pragma once

#include "core/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/EnumNames.h"
#include "platform/resources/TemplateRef.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class Collider2D;
} // namespace platform

class HealthBarEnemyNew;

enum class BARREL_TYPE : std::int32_t { Rewarded = 0, Explosion = 1 };
ENUM_NAMES(BARREL_TYPE, Rewarded, Explosion)

// A barrel standing in the level. It takes a few hits, then breaks: a rewarded barrel scatters items, an
// exploding one hurts everything of its target layers around it (other barrels too, which may break in
// turn). Only a barrel in view, or nearly, can be hit.
class Barrel : public platform::Component, public ICanTakeDamage {
public:
    BARREL_TYPE barrelType = BARREL_TYPE::Rewarded;
    platform::Ref<HealthBarEnemyNew> healthBar;
    int health = 10;
    platform::Vector2 healthBarOffset{0, 1.5f};
    int currentHealth = 0;
    platform::TemplateRef blowFX;
    platform::Vector2 blowOffet{0, 0.5f};
    platform::AudioClipPtr blowSound;
    platform::AudioClipPtr hitSound;
    int amount = 2; // reward items of a rewarded barrel
    std::vector<platform::TemplateRef> spawnItem;
    float radius = 3;  // of the blast
    float damage = 20; // dealt to each target of the blast
    platform::LayerMask targetLayer;
    float activeDistance = 0; // horizontal distance from the camera within which it can be hit
    platform::Ref<platform::Collider2D> coll2D;
    platform::Ref<platform::Animator> anim;

    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void MeasureView();
    void Break();
    void Explode();
    void ScatterRewards();

    bool broken = false;
    bool viewMeasured = false;
};
