#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

class GunTypeID;

// The player's character. For now it only registers itself with the level and holds the gun in hand;
// motion, shooting, melee, grenades and health join it here.
class PlayerController : public platform::Component {
public:
    platform::Ref<GunTypeID> gunTypeID; // the gun in hand

    // Takes a gun in hand (the armoury calls this when switching) and plays the swap sound.
    virtual void SetGun(GunTypeID* gunID);

    // The level finds its player through GameManager; an enabled player is always the one.
    void OnEnable() override;
    // The level starts with the armoury's current gun in hand and every carried gun full.
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void RegisterWithLevel();
};
