/*
 * Dresses the character's rig with the pictures and muzzle positions of the gun the player holds.
 * LateUpdate compares the player's gun with the GunTypeID found in Awake and calls ShowOn only
 * when this gun has just come into the hand or the weapon state has switched to or from the gun.
 * ShowOn handles the front hand, then the back one, and tolerates a rig that lacks either part.
 */
#include "player/GunInHand.h"

#include "core/GameManager.h"
#include "platform/anim/RigPart.h"
#include "platform/core/GameObject.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(GunInHand);

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Touches a transform only when the value differs, so a look held for many frames costs no updates of
// the children's world positions.
void PlaceChild(GameObject* part, const char* name, Vector2 at) {
    platform::Transform* child = part->transform()->Find(name);
    if (!child) return;
    // Only x and y come from the gun; the child keeps its own depth.
    const Vector3 wanted{at.x, at.y, child->localPosition().z};
    if (child->localPosition() != wanted) child->SetLocalPosition(wanted);
}

// Gives the rig part the picture, and its fire point and flash the muzzle; a rig without the part is left
// as it is.
void Dress(GameObject* character, const std::string& path, const std::string& sprite, Vector2 muzzle) {
    platform::Transform* found = character->transform()->Find(path);
    auto* part = found ? found->gameObject()->GetComponent<platform::RigPart>() : nullptr;
    if (!part) return;
    if (part->sprite != sprite) part->sprite = sprite;
    PlaceChild(found->gameObject(), "FirePoint", muzzle);
    PlaceChild(found->gameObject(), "MuzzleFlash", muzzle);
}

} // namespace

void GunInHand::Awake() {
    gun = GetComponent<GunTypeID>();
}

void GunInHand::LateUpdate() {
    const GameManager* level = GameManager::Instance();
    const PlayerController* player = level ? level->Player.Get() : nullptr;
    if (!player || !gun || player->gunTypeID.Get() != gun.Get()) {
        // Forgetting the look here makes the gun dress the rig again when it returns to the hand,
        // since another gun may have drawn on it meanwhile.
        shown = false;
        return;
    }
    const bool gunOut = player->weaponState == WEAPON_STATE::GUN;
    if (shown && shownOut == gunOut) return;
    ShowOn(player->gameObject(), gunOut);
    shown = true;
    shownOut = gunOut;
}

void GunInHand::ShowOn(GameObject* character, bool gunOut) const {
    if (!character) return;
    // A gun without a picture leaves the front part and its muzzle as they are.
    if (!sprite.empty()) Dress(character, handPath, sprite, muzzle);
    platform::Transform* second = character->transform()->Find(secondHandPath);
    if (!second) return;
    const bool pair = gunOut && !secondSprite.empty();
    // Dressed before it is switched on, so the back hand does not appear with the previous gun's
    // picture.
    if (pair) Dress(character, secondHandPath, secondSprite, secondMuzzle);
    if (second->gameObject()->activeSelf() != pair) second->gameObject()->SetActive(pair);
}

void GunInHand::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Asset("sprite", sprite, Sprite);
    visitor.Field("muzzle", muzzle);
    visitor.Asset("secondSprite", secondSprite, Sprite);
    visitor.Field("secondMuzzle", secondMuzzle);
    visitor.Field("handPath", handPath);
    visitor.Field("secondHandPath", secondHandPath);
}
