#pragma once

#include "core/GunType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/EnumNames.h"
#include "player/ShootingMethob.h"
#include "player/UpgradeStep.h"

#include <string>
#include <string_view>
#include <vector>

ENUM_NAMES(GUNTYPE, typeA, typeB)

// One gun of the game: its fixed parameters, and its ammunition, unlock and upgrade state, which live in
// the player's store under keys built from gunID (and therefore survive levels and restarts).
class GunTypeID : public platform::Component {
public:
    bool unlockDefault = false; // owned from the start
    GUNTYPE gunType = GUNTYPE::typeA;
    std::string gunID = "gun ID";
    std::string icon; // sprite name
    int unlockPrice = 900;
    std::string animationOverride; // animation set used while the gun is in hand
    int maxBullet = 99;            // magazine size and ammunition cap
    ShootingMethob shootingMethob = ShootingMethob::SingleShoot;
    int minPercentAffect = 90; // lowest damage roll, in percent of UpgradeRangeDamage
    float rate = 0.2f;         // seconds between shots
    float reloadTime = 2;      // seconds
    float accuracy = 0.9f;     // shots spread by ±(1 − accuracy) vertically
    std::string shellFX;       // template of the ejected shell
    platform::Ref<platform::GameObject> shellPoint;
    platform::AudioClipPtr soundFire;
    float soundFireVolume = 0.5f;
    platform::AudioClipPtr shellSound;
    float shellSoundVolume = 0.5f;
    platform::AudioClipPtr reloadSound;
    float reloadSoundVolume = 0.5f;
    bool reloadPerShoot = false; // pump action: every shot is followed by a reload pause
    bool dualShot = false;       // a second volley follows each shot
    float fireSecondGunDelay = 0.1f;
    int maxBulletPerShoot = 1;  // rays per volley
    std::string muzzleTracerFX; // template of the tracer along the shot
    std::string muzzleFX;       // template of the muzzle flash
    std::vector<UpgradeStep> UpgradeSteps;

    // Ammunition left; a fresh gun holds maxBullet. Writes are capped at maxBullet but not floored.
    int bullet() const;
    void bullet(int value);
    void ResetBullet();

    // A stored unlock wins; without one the gun's own default decides.
    bool isUnlocked() const;
    void isUnlocked(bool unlocked);

    // Index of the reached upgrade step; −1 when the stored index is outside the table.
    int CurrentUpgrade() const;
    void CurrentUpgrade(int step);

    // Damage of the reached step; a fresh gun has the damage of step 0 (0 without a table).
    int UpgradeRangeDamage() const;
    void UpgradeRangeDamage(int damage);

    // Moves to the next step and takes its damage. The shop charges the step's price first and offers this
    // only while a next step exists; past the last step nothing changes and the error is logged.
    void UpgradeCharacter();

    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    std::string BulletKey() const { return "gunID" + gunID; }
    std::string UnlockedKey() const { return "isUnlocked" + gunID; }
    std::string UpgradeKey() const { return gunID + "upgradeCurrent"; }
    std::string DamageKey() const { return gunID + "UpgradeRangeDamage"; }
};
