/*
 * Binds the blade's settings to the names templates use for them; lastAttackTime is not among
 * them, so a template cannot set it and it begins at -999, which leaves the blade ready from the
 * start.
 */
#include "player/PlayerMeleeWeapon.h"

#include "platform/audio/ClipField.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(PlayerMeleeWeapon);

void PlayerMeleeWeapon::Describe(platform::FieldVisitor& visitor) {
    visitor.Asset("animationOverride", animationOverride, platform::AssetKind::AnimatorController);
    visitor.Field("damage", damage);
    visitor.Field("rate", rate);
    visitor.Field("radiusCheck", radiusCheck);
    visitor.Field("delayToSync", delayToSync);
    visitor.Field("checkPoint", checkPoint);
    platform::DescribeClip(visitor, "soundSwap", soundSwap);
    platform::DescribeClip(visitor, "soundAttack", soundAttack);
}
