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

#include <algorithm>
#include <cmath>
#include <vector>

REGISTER_COMPONENT(Grenade);

void Grenade::SetDirection(bool isFacingRight) {
    // Working from the absolute value lets a reused grenade be turned either way, whatever sign
    // the last throw left.
    force.x = isFacingRight ? std::fabs(force.x) : -std::fabs(force.x);
}

float Grenade::Gravity() const {
    const platform::Rigidbody2D* body = rig ? rig.Get() : GetComponent<platform::Rigidbody2D>();
    return std::fabs(platform::Physics2D::gravity.y) * (body ? body->gravityScale() : 1.0f);
}

void Grenade::AimAt(platform::Vector2 from, float targetX, float ceilingY) {
    const float g = Gravity();
    if (g <= 0) {
        aimed.reset();
        return;
    }
    // Up: no faster than the throw's own, and only as fast as the room under the ceiling allows.
    constexpr float leastRise = 0.3f;
    const float room = std::max(ceilingY - from.y, leastRise);
    const float up = std::min(std::fabs(force.y), std::sqrt(2 * g * room));
    // It blows up once it has fallen -offsetBlowY below the throw: that is when it must be over the target.
    const float drop = std::max(-offsetBlowY, 0.0f);
    const float flight = (up + std::sqrt(up * up + 2 * g * drop)) / g;
    const float most = 2 * std::fabs(force.x);
    const float side = std::clamp((targetX - from.x) / flight, -most, most);
    aimed = platform::Vector2{side, up};
}

void Grenade::OnEnable() {
    if (!rig) rig = GetComponent<platform::Rigidbody2D>();
    beginY = transform()->position().y;
    const platform::Vector2 launch = aimed.value_or(force);
    aimed.reset();
    if (!rig) return;
    rig->SetVelocity(launch);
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
