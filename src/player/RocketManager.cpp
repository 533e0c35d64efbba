/*
 * Places a rocket at a random point of a box and reports whether one was made. It charges nothing
 * itself: RocketBtn takes the coins only after FireRocket returns true.
 */
#include "player/RocketManager.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"

REGISTER_COMPONENT(RocketManager);

void RocketManager::Awake() {
    instance.Claim(*this);
    if (!boxCollider) boxCollider = GetComponent<platform::BoxCollider2D>();
}

bool RocketManager::FireRocket() {
    // Played before the checks below, so a call that ends up returning false is heard too.
    SoundManager::PlaySfx(sound);
    const platform::BoxCollider2D* area = boxCollider.Get();
    if (!area || !rocket) return false;
    const platform::Bounds bounds = area->bounds();
    const platform::Vector2 centre = bounds.center;
    const platform::Vector2 extent = bounds.extents();
    // Extents are half sizes: a centre.x of 2 with an extent.x of 3 draws x between -1 and 5.
    const float x = platform::Random::Range(centre.x - extent.x, centre.x + extent.x);
    const float y = platform::Random::Range(centre.y - extent.y, centre.y + extent.y);
    // A null result becomes false, which keeps the caller from charging.
    return platform::Instantiate(rocket, platform::Vector3{x, y, 0}, platform::Quaternion::Identity()) !=
           nullptr;
}

void RocketManager::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("rocket", rocket);
    platform::DescribeClip(visitor, "sound", sound);
    visitor.Field("boxCollider", boxCollider);
}
