#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string_view>
#include <vector>

class GunTypeID;

// The level's armoury: every gun of the game, the guns carried in this level and the one in hand.
class GunManager : public platform::Component {
public:
    static GunManager* Instance() { return instance.Get(); }

    std::vector<platform::Ref<GunTypeID>> listGun;       // every gun of the game, in order
    std::vector<platform::Ref<GunTypeID>> listGunPicked; // carried in this level
    int currentPos = 0;                                  // the gun in hand, in listGunPicked

    // Appends even when the gun is carried already; pickImmediately changes nothing.
    void AddGun(GunTypeID* gunID, bool pickImmediately);
    // The gun in hand; null (with the error logged) when nothing is carried.
    GunTypeID* getGunID();
    // Hands the player the next carried gun, wrapping to the first. Empty guns are not skipped: the player
    // checks again once the new gun is ready.
    void NextGun();
    // Hands the player the carried gun with this gun's id, unless a gun with that id is in hand already.
    void NextGun(GunTypeID* gunID);
    void ResetGunBullet();
    void AddBullet(int amount);
    // A gun picked up in the level: carried (for this level only) or refilled, then taken in hand.
    void SetNewGunDuringGameplay(GunTypeID* gunID);
    // Back to the guns picked for the slots, the first in hand.
    void ResetPlayerCarryGun();

    void Awake() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void FillCarriedGuns();
    bool Carries(const GunTypeID* gun) const;
    void HandToPlayer(GunTypeID* gun);

    static inline platform::SceneInstance<GunManager> instance;
};
