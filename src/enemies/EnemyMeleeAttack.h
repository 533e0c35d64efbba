#pragma once

#include "core/WeaponEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

// An enemy's blows at close range. The ground enemy asks whether a target is in reach and starts the
// swing; the blow lands when the swing's animation reaches its hit frame, a little wider than the reach
// test, and may be critical.
class EnemyMeleeAttack : public platform::Component {
public:
    EnemyMeleeAttack() { hitBuffer.reserve(8); }

    platform::LayerMask targetLayer;
    platform::Ref<platform::GameObject> checkPoint; // centre of the reach
    int maxTargetPerHit = 1;
    float radiusCheck = 1;
    float dealDamage = 20;
    int criticalPercent = 10;
    float meleeRate = 1;                          // seconds between attacks
    float lastShoot = -999;                       // game-clock time the last attack began
    platform::Ref<platform::GameObject> MeleeObj; // the weapon drawn in hand, shown on melee enemies only
    float soundAttacksVol = 0.5f;
    std::vector<platform::AudioClipPtr> soundAttacks; // one per target struck
    std::optional<WeaponEffect> hasWeaponEffect;      // handed on with every blow

    bool isAttacking() const { return attacking; }
    // The facing given to the last reach test; the test itself does not depend on it.
    bool lastFacingRight() const { return facingRight; }
    bool CheckPlayer(bool isFacingRight);
    void Check4Hit();
    void EndCheck4Hit();
    bool AllowAction() const;
    void Action();
    void EndAttack();

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Vector2 CheckCentre() const;

    bool attacking = false; // nothing raises it; EndAttack clears it
    bool facingRight = false;
    std::vector<platform::RaycastHit2D> hitBuffer; // kept between blows so striking does not allocate
};
