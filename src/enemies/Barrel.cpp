#include "enemies/Barrel.h"

#include "audio/SoundManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Template.h"
#include "world/SpawnSystemHelper.h"

#include <cmath>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(Barrel);

void Barrel::Start() {
    anim.Reset(GetComponent<platform::Animator>());
    const Vector3 barOffset{healthBarOffset.x, healthBarOffset.y, 0};
    healthBar.Reset(HealthBarEnemyNew::CreateFor(gameObject(), barOffset));
    currentHealth = health;
    MeasureView();
    coll2D.Reset(GetComponent<platform::Collider2D>());
}

// Half the view's width plus a little: a barrel just past the edge is about to come into view.
void Barrel::MeasureView() {
    auto* camera = platform::Camera::main();
    if (!camera) return;
    activeDistance = camera->aspect() * camera->orthographicSize + 0.5f;
    viewMeasured = true;
}

void Barrel::Update() {
    if (!viewMeasured) MeasureView(); // the camera came after the barrel
    auto* camera = platform::Camera::main();
    if (coll2D && camera) {
        const float fromCamera = std::fabs(transform()->position().x - camera->transform()->position().x);
        coll2D->SetEnabled(fromCamera < activeDistance);
    }
    if (healthBar) healthBar->MirrorWith(*transform());
}

void Barrel::TakeDamage(float hitDamage, Vector2, Vector2, GameObject*, BODYPART, const WeaponEffect*,
                        WEAPON_EFFECT) {
    // A blast reaches the barrel that set it off too, and two exploding barrels reach each other: once
    // broken, a barrel takes no more hits, or the blasts would bounce between them for ever.
    if (broken) return;
    currentHealth -= static_cast<int>(hitDamage);
    if (healthBar) healthBar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    if (currentHealth > 0) {
        if (anim) anim->SetTrigger("hit");
        SoundManager::PlaySfx(hitSound);
        return;
    }
    Break();
}

void Barrel::Break() {
    broken = true;
    const Vector3 here = transform()->position();
    // The break visual is a pooled effect that switches itself off, as every burst of the level is.
    SpawnSystemHelper::GetNextObject(blowFX, Vector2{here.x + blowOffet.x, here.y + blowOffet.y}, true);
    SoundManager::PlaySfx(blowSound);
    if (barrelType == BARREL_TYPE::Explosion)
        Explode();
    else
        ScatterRewards();
    gameObject()->SetActive(false);
}

void Barrel::Explode() {
    const Vector3 here = transform()->position();
    // A cast of no length is an overlap test that also reports a point for each collider it finds.
    auto hits = platform::Physics2D::CircleCastAll({here.x, here.y}, radius, Vector2{}, 0, targetLayer);
    for (const auto& hit : hits) {
        auto* collider = hit.collider.Get();
        if (!collider) continue; // destroyed by an earlier target's reaction
        auto* target = collider->GetComponent<ICanTakeDamage>();
        if (!target) continue;
        target->TakeDamage(damage, Vector2{0, 0}, hit.point, gameObject(), BODYPART::NONE, nullptr,
                           WEAPON_EFFECT::NONE);
    }
}

void Barrel::ScatterRewards() {
    if (spawnItem.empty() || amount < 1) return;
    const Vector3 here = transform()->position();
    for (int i = 0; i < amount; ++i) {
        const int pick = platform::Random::Range(0, static_cast<int>(spawnItem.size()));
        const float dx = platform::Random::Range(-1.0f, 1.0f);
        const float dy = platform::Random::Range(-1.0f, 1.0f);
        platform::Instantiate(spawnItem[static_cast<size_t>(pick)], here + Vector3{dx, dy, 0},
                              platform::Quaternion::Identity());
    }
}

void Barrel::Describe(platform::FieldVisitor& v) {
    v.Field("barrelType", barrelType);
    v.Field("health", health);
    v.Field("healthBarOffset", healthBarOffset);
    v.Field("blowFX", blowFX);
    v.Field("blowOffet", blowOffet);
    platform::DescribeClip(v, "blowSound", blowSound);
    platform::DescribeClip(v, "hitSound", hitSound);
    v.Field("amount", amount);
    v.Field("spawnItem", spawnItem);
    v.Field("radius", radius);
    v.Field("damage", damage);
    v.Field("targetLayer", targetLayer);
}
