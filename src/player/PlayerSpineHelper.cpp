/*
 * Finds the two muzzles by their paths below the character and answers with world positions.
 * Lookups are lazy: a found muzzle is kept in its reference, while a missing one is searched for
 * again on the next request, so a rig completed after Start is still picked up.
 */
#include "player/PlayerSpineHelper.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(PlayerSpineHelper);

void PlayerSpineHelper::Start() {
    FindFirePoint();
}

void PlayerSpineHelper::FindFirePoint() {
    if (firePointObj || firePointPath.empty()) return;
    if (auto* point = transform()->Find(firePointPath)) firePointObj = point->gameObject();
}

platform::Vector2 PlayerSpineHelper::GetFireWorldPoint() {
    FindFirePoint();
    const platform::GameObject* point = firePointObj.Get();
    return point ? point->transform()->position().XY() : transform()->position().XY();
}

platform::Vector2 PlayerSpineHelper::GetSecondFireWorldPoint() {
    if (!secondFirePointObj && !secondFirePointPath.empty())
        if (auto* point = transform()->Find(secondFirePointPath)) secondFirePointObj = point->gameObject();
    const platform::GameObject* point = secondFirePointObj.Get();
    // A hidden second muzzle stays cached but is passed over, so the answer falls back to the
    // first muzzle, then the character.
    return point && point->activeInHierarchy() ? point->transform()->position().XY() : GetFireWorldPoint();
}

void PlayerSpineHelper::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("firePointObj", firePointObj);
    visitor.Field("firePointPath", firePointPath);
    visitor.Field("secondFirePointPath", secondFirePointPath);
}
