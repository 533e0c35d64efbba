/*
 * Launches a grenade each time its object is enabled, watches its height and deals the blast once
 * it has dropped far enough. OnEnable reads `force` and the current position, so the direction and
 * the place must be set before the object is switched on. Explode ends by switching the object
 * off, which leaves it ready for the next throw.
 */
#include "player/Grenade.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>
#include <vector>

REGISTER_COMPONENT(Grenade);

void Grenade::SetDirection(bool isFacingRight) {
    // Working from the absolute value lets a reused grenade be turned either way, whatever sign
    // the last throw left.
    force.x = isFacingRight ? std::fabs(force.x) : -std::fabs(force.x);
}

void Grenade::OnEnable() {
    if (!rig) rig = GetComponent<platform::Rigidbody2D>();
    // Recorded on every enable, since Update measures the drop from here: thrown at height 2 with
    // an offset of -1, it explodes below 1.
    beginY = transform()->position().y;
    if (!rig) return;
    rig->SetVelocity(force);
    // A pooled grenade would otherwise keep the spin of its previous throw on top of the new one.
    rig->SetAngularVelocity(0);
    rig->AddTorque(torqueForce);
}

void Grenade::Update() {
    if (transform()->position().y < beginY + offsetBlowY) Explode();
}

void Grenade::Explode() {
    const platform::Vector2 centre = transform()->position().XY();
    // With no direction and no distance the cast is a plain overlap test of the circle.
    const auto hits =
        platform::Physics2D::CircleCastAll(centre, radius, platform::Vector2{0, 0}, 0, targetLayer);
    // An object with several colliders in the blast is still one target.
    std::vector<platform::Ref<platform::GameObject>> struck;
    for (const auto& hit : hits) {
        platform::GameObject* object = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!object) continue;
        bool seen = false;
        for (const auto& earlier : struck) seen = seen || earlier.Get() == object;
        if (seen) continue;
        // Noted before the damage lookup, so further colliders of this object are skipped whether
        // or not it can take damage.
        struck.emplace_back(object);
        if (auto* target = object->GetComponent<ICanTakeDamage>())
            target->TakeDamage(damage, platform::Vector2{0, 0}, hit.point, gameObject(), BODYPART::NONE,
                               nullptr, WEAPON_EFFECT::NONE);
    }
    SoundManager::PlaySfx(sound);
    if (platform::GameObject* effect = SpawnSystemHelper::GetNextObject(blowFX, true))
        effect->transform()->SetPosition(platform::Vector3{centre.x, centre.y, 0});
    gameObject()->SetActive(false);
}

void Grenade::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("damage", damage);
    visitor.Field("radius", radius);
    visitor.Field("targetLayer", targetLayer);
    platform::DescribeClip(visitor, "sound", sound);
    visitor.Field("force", force);
    visitor.Field("torqueForce", torqueForce);
    visitor.Field("offsetBlowY", offsetBlowY);
    visitor.Field("blowFX", blowFX);
    visitor.Field("rig", rig);
}
