/*
 * Does the whole blast in Start: effect and sound first, then one pass over the colliders in
 * reach, then its own removal.
 */
#include "enemies/boss/BossBlast.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>
#include <vector>

REGISTER_COMPONENT(BossBlast);

void BossBlast::Start() {
    const platform::Vector2 centre(transform()->position());
    SpawnSystemHelper::GetNextObject(blastFX, centre, true);
    SoundManager::PlaySfx(sound, soundVolume);
    // An object with several colliders in reach is hurt once.
    std::vector<ICanTakeDamage*> struck;
    // With no direction and no length the cast tests just the circle at centre; its hits carry the
    // point that TakeDamage is given.
    for (const auto& hit : platform::Physics2D::CircleCastAll(centre, radius, {}, 0, targetLayer)) {
        auto* collider = hit.collider.Get();
        auto* victim = collider ? collider->GetComponent<ICanTakeDamage>() : nullptr;
        // The check compares the damage component, not the collider: a second collider on the same
        // object yields the same pointer and is skipped.
        if (!victim || std::find(struck.begin(), struck.end(), victim) != struck.end()) continue;
        struck.push_back(victim);
        victim->TakeDamage(damage, {}, hit.point, gameObject(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    }
    // Nothing is spread over later frames, so the object can go at once.
    platform::GameObject::Destroy(gameObject());
}

void BossBlast::Describe(platform::FieldVisitor& v) {
    v.Field("targetLayer", targetLayer);
    v.Field("radius", radius);
    v.Field("damage", damage);
    v.Field("blastFX", blastFX);
    platform::DescribeClip(v, "sound", sound);
    v.Field("soundVolume", soundVolume);
}
