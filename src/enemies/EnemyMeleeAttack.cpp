#include "enemies/EnemyMeleeAttack.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerColliders.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/FloatingTextManager.h"

using platform::Vector2;
namespace Physics2D = platform::Physics2D;

REGISTER_COMPONENT(EnemyMeleeAttack);

Vector2 EnemyMeleeAttack::CheckCentre() const {
    const auto* point = checkPoint ? checkPoint.Get() : gameObject();
    return Vector2(point->transform()->position());
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    facingRight = isFacingRight;
    // Asked of the target layers only: enemies crowd around the one that strikes.
    return platform::LayerColliders::OverlapCircle(CheckCentre(), radiusCheck, targetLayer) != nullptr;
}

// The blow reaches a fifth further than the reach test, so a target that has just stepped back is
// still struck.
void EnemyMeleeAttack::Check4Hit() {
    // A cast of no length is an overlap test that also reports where each collider was met.
    // The buffer is lent out for the walk, so a blow whose reaction swings again gets a fresh one.
    std::vector<platform::RaycastHit2D> hits = std::move(hitBuffer);
    Physics2D::CircleCastAll(CheckCentre(), radiusCheck * 1.2f, Vector2{}, 0, targetLayer, hits);
    int count = 0;
    for (const auto& hit : hits) {
        if (count >= maxTargetPerHit) break;
        auto* collider = hit.collider.Get();
        if (!collider) continue; // gone with an earlier target's reaction
        if (auto* victim = collider->GetComponent<ICanTakeDamage>()) {
            float damage =
                dealDamage +
                static_cast<float>(static_cast<int>(platform::Random::Range(-0.1f, 0.1f) * dealDamage));
            if (platform::Random::Range(0, 100) < criticalPercent) {
                if (auto* texts = FloatingTextManager::Instance())
                    texts->ShowText("CRIT!", Vector2(collider->transform()->position()), Vector2{0, 1},
                                    platform::Color::Red(), -1);
                damage *= 2;
            }
            victim->TakeDamage(damage, Vector2{0, 0}, hit.point, gameObject(), BODYPART::NONE,
                               hasWeaponEffect ? &*hasWeaponEffect : nullptr, WEAPON_EFFECT::NONE);
            ++count;
        }
        SoundManager::PlaySfx(soundAttacks, soundAttacksVol);
    }
    hits.clear();
    hitBuffer = std::move(hits);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Drops a pending EndAttack first, so calling this again within the second restarts the wait.
    CancelInvoke();
    Invoke(&EnemyMeleeAttack::EndAttack, 1);
}

bool EnemyMeleeAttack::AllowAction() const {
    return platform::Time::Now() - lastShoot > meleeRate;
}

void EnemyMeleeAttack::Action() {
    lastShoot = platform::Time::Now();
}

void EnemyMeleeAttack::EndAttack() {
    attacking = false;
}

void EnemyMeleeAttack::Describe(platform::FieldVisitor& v) {
    v.Field("targetLayer", targetLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("maxTargetPerHit", maxTargetPerHit);
    v.Field("radiusCheck", radiusCheck);
    v.Field("dealDamage", dealDamage);
    v.Field("criticalPercent", criticalPercent);
    v.Field("meleeRate", meleeRate);
    v.Field("MeleeObj", MeleeObj);
    v.Field("soundAttacksVol", soundAttacksVol);
    platform::DescribeClips(v, "soundAttacks", soundAttacks);
}
