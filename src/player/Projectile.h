#pragma once

#include "core/WeaponEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"

#include <optional>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform

class ICanTakeDamage;
class ICanTakeDamageBodyPart;

// Something in flight that hurts what it touches. The base keeps the launch data and sorts every contact
// into one case; the concrete kinds decide what each case does.
class Projectile : public platform::Component {
public:
    float Speed = 3; // world units per second of self-propelled motion
    platform::LayerMask LayerCollision;
    platform::Ref<platform::GameObject> Owner; // never hit by its own projectiles
    platform::Vector2 Direction;
    platform::Vector2 InitialVelocity; // inherited from the launcher
    bool CanGoBackOwner = false;
    float NewDamage = 0; // set at launch; the kinds say whether it wins over their own damage
    bool Explosion = false;
    platform::Vector2 force; // meant for body-part targets
    std::optional<WeaponEffect> weaponEffect;

    // Turns the object's right direction along `direction`. Only an exploding projectile can come back.
    void Initialize(platform::GameObject* owner, platform::Vector2 direction,
                    platform::Vector2 initialVelocity, bool isExplosion, bool canGoBackToOwner,
                    float newDamage, const WeaponEffect* effect);
    // The damage is drawn in [minDamage, maxDamage]; the object keeps its turn and critPercent is unused.
    void Initialize(platform::GameObject* owner, platform::Vector2 direction,
                    platform::Vector2 initialVelocity, bool isExplosion, float minDamage, float maxDamage,
                    float critPercent, platform::Vector2 pushForce, const WeaponEffect* effect);

    // Contact sorting: foreign layers, the owner, damageable objects (projectiles of the same owner are
    // ignored, other projectiles count as plain objects), body parts, everything else.
    void OnTriggerEnter2D(platform::Collider2D* other) override;

    void Describe(platform::FieldVisitor& visitor) override;

protected:
    virtual void OnInitialized() {}
    virtual void OnNotCollideWith(platform::Collider2D*) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(platform::Collider2D*, ICanTakeDamage*) {}
    virtual void OnCollideTakeDamageBodyPart(platform::Collider2D*, ICanTakeDamageBodyPart*) {}
    virtual void OnCollideOther(platform::Collider2D*) {}

    const WeaponEffect* Effect() const { return weaponEffect ? &*weaponEffect : nullptr; }
    // Whoever is blamed for a hit: the owner, or the projectile itself when it was placed without one.
    platform::GameObject* Instigator() const;
    // A weapon effect as templates write it: a record whose effect type is NONE stands for no effect.
    static void DescribeEffect(platform::FieldVisitor& visitor, std::string_view name,
                               std::optional<WeaponEffect>& effect);
};
