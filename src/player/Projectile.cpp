/*
 * Stores what a launch hands over and routes each trigger contact to a single virtual handler.
 * Both Initialize overloads call OnInitialized last, so a subclass sees the complete launch data
 * there. The handlers do nothing by default, which means a contact a subclass does not override
 * has no effect.
 */
#include "player/Projectile.h"

#include "core/ICanTakeDamage.h"
#include "core/ICanTakeDamageBodyPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/FieldVisitor.h"

#include <cmath>
#include <numbers>

using platform::GameObject;
using platform::Vector2;

void Projectile::Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity, bool isExplosion,
                            bool canGoBackToOwner, float newDamage, const WeaponEffect* effect) {
    // Direction (0, 1) gives 90 degrees and (-1, 0) gives 180; the length of the vector does not
    // matter here.
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    transform()->SetEulerAngles({0, 0, degrees});
    Owner.Reset(owner);
    Direction = direction;
    InitialVelocity = initialVelocity;
    NewDamage = newDamage;
    // A null effect clears the stored one, so nothing from a template or an earlier launch carries
    // over.
    if (effect)
        weaponEffect = *effect;
    else
        weaponEffect.reset();
    Explosion = isExplosion;
    CanGoBackOwner = isExplosion && canGoBackToOwner;
    OnInitialized();
}

void Projectile::Initialize(GameObject* owner, Vector2 direction, Vector2 initialVelocity, bool isExplosion,
                            float minDamage, float maxDamage, float, Vector2 pushForce,
                            const WeaponEffect* effect) {
    Owner.Reset(owner);
    Direction = direction;
    InitialVelocity = initialVelocity;
    force = pushForce;
    NewDamage = platform::Random::Range(minDamage, maxDamage);
    Explosion = isExplosion;
    if (effect)
        weaponEffect = *effect;
    else
        weaponEffect.reset();
    OnInitialized();
}

void Projectile::OnTriggerEnter2D(platform::Collider2D* other) {
    // A projectile that has already ended this step may still be told of the other contacts of the step.
    if (!other || !gameObject()->activeInHierarchy()) return;
    GameObject* object = other->gameObject();
    // The layer test comes before the owner test: an owner outside LayerCollision is reported
    // through OnNotCollideWith, not OnCollideOwner.
    if (!LayerCollision.Contains(object->layer())) {
        OnNotCollideWith(other);
        return;
    }
    if (Owner && Owner.Get() == object) {
        OnCollideOwner();
        return;
    }
    if (auto* target = object->GetComponent<ICanTakeDamage>()) {
        // Projectiles can be damageable themselves, as SimpleProjectile is, so they are picked out
        // before the damage case; otherwise shots from one owner would hit each other.
        if (auto* projectile = object->GetComponent<Projectile>()) {
            if (projectile->Owner == Owner) return;
            OnCollideOther(other);
            return;
        }
        OnCollideTakeDamage(other, target);
        return;
    }
    if (auto* part = object->GetComponent<ICanTakeDamageBodyPart>()) {
        OnCollideTakeDamageBodyPart(other, part);
        return;
    }
    OnCollideOther(other);
}

GameObject* Projectile::Instigator() const {
    if (GameObject* owner = Owner.Get()) return owner;
    return gameObject();
}

void Projectile::DescribeEffect(platform::FieldVisitor& visitor, std::string_view name,
                                std::optional<WeaponEffect>& effect) {
    // An absent effect is visited as a default record and becomes set only if the record then
    // holds a type other than NONE. This keeps Effect() null for templates that name no effect.
    WeaponEffect record = effect.value_or(WeaponEffect{});
    visitor.Field(name, record);
    if (effect || record.effectType != WEAPON_EFFECT::NONE) effect = record;
}

void Projectile::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("Speed", Speed);
    visitor.Field("LayerCollision", LayerCollision);
    visitor.Field("Explosion", Explosion);
    visitor.Field("force", force);
    DescribeEffect(visitor, "weaponEffect", weaponEffect);
}
