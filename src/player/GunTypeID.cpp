/*
 * Keeps a gun's changing state in PlayerPrefs rather than in the component, so each getter reads
 * the store and instances with the same gunID share ammunition, unlock and upgrade. The reached
 * step and its damage sit under separate keys; UpgradeCharacter writes both, which keeps them
 * matched. Describe hands the fixed parameters to a field visitor.
 */
#include "player/GunTypeID.h"

#include "platform/audio/ClipField.h"
#include "platform/core/Log.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

using platform::PlayerPrefs;

REGISTER_COMPONENT(GunTypeID);

int GunTypeID::bullet() const {
    return PlayerPrefs::GetInt(BulletKey(), maxBullet);
}

void GunTypeID::bullet(int value) {
    // With maxBullet 99, writing 120 stores 99, while -1 is stored as it is.
    PlayerPrefs::SetInt(BulletKey(), std::min(value, maxBullet));
}

void GunTypeID::ResetBullet() {
    bullet(maxBullet);
}

bool GunTypeID::isUnlocked() const {
    // Only a stored 1 counts as an unlock, so writing false does not lock a gun whose
    // unlockDefault is true.
    return PlayerPrefs::GetInt(UnlockedKey(), 0) == 1 || unlockDefault;
}

void GunTypeID::isUnlocked(bool unlocked) {
    PlayerPrefs::SetInt(UnlockedKey(), unlocked ? 1 : 0);
}

int GunTypeID::CurrentUpgrade() const {
    const int step = PlayerPrefs::GetInt(UpgradeKey(), 0);
    // A negative index is as unusable as one past the end: both read as "no step".
    return step >= 0 && step < static_cast<int>(UpgradeSteps.size()) ? step : -1;
}

void GunTypeID::CurrentUpgrade(int step) {
    PlayerPrefs::SetInt(UpgradeKey(), step);
}

int GunTypeID::UpgradeRangeDamage() const {
    return PlayerPrefs::GetInt(DamageKey(), UpgradeSteps.empty() ? 0 : UpgradeSteps.front().damage);
}

void GunTypeID::UpgradeRangeDamage(int damage) {
    // Once written, the stored number is used from then on and no longer follows edits to
    // UpgradeSteps.
    PlayerPrefs::SetInt(DamageKey(), damage);
}

void GunTypeID::UpgradeCharacter() {
    // With three steps, index 1 moves to 2, while index 2 gives 3 and is refused before anything
    // is written. An unusable stored index reads as -1, so the next step is then 0.
    const int next = CurrentUpgrade() + 1;
    if (next < 0 || next >= static_cast<int>(UpgradeSteps.size())) {
        platform::Log::Error("Gun " + gunID + " has no upgrade step " + std::to_string(next));
        return;
    }
    CurrentUpgrade(next);
    UpgradeRangeDamage(UpgradeSteps[static_cast<size_t>(next)].damage);
}

void GunTypeID::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("unlockDefault", unlockDefault);
    visitor.Field("gunType", gunType);
    visitor.Field("gunID", gunID);
    visitor.Asset("icon", icon, Sprite);
    visitor.Field("unlockPrice", unlockPrice);
    visitor.Field("animationOverride", animationOverride);
    visitor.Field("maxBullet", maxBullet);
    visitor.Field("shootingMethob", shootingMethob);
    visitor.Field("minPercentAffect", minPercentAffect);
    visitor.Field("rate", rate);
    visitor.Field("reloadTime", reloadTime);
    visitor.Field("accuracy", accuracy);
    visitor.Field("shellFX", shellFX);
    visitor.Field("shellPoint", shellPoint);
    platform::DescribeClip(visitor, "soundFire", soundFire);
    visitor.Field("soundFireVolume", soundFireVolume);
    platform::DescribeClip(visitor, "shellSound", shellSound);
    visitor.Field("shellSoundVolume", shellSoundVolume);
    platform::DescribeClip(visitor, "reloadSound", reloadSound);
    visitor.Field("reloadSoundVolume", reloadSoundVolume);
    visitor.Field("reloadPerShoot", reloadPerShoot);
    visitor.Field("dualShot", dualShot);
    visitor.Field("fireSecondGunDelay", fireSecondGunDelay);
    visitor.Field("maxBulletPerShoot", maxBulletPerShoot);
    visitor.Field("muzzleTracerFX", muzzleTracerFX);
    visitor.Field("muzzleFX", muzzleFX);
    visitor.Field("UpgradeSteps", UpgradeSteps);
}
