#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>

// The muzzle of the gun in the player's hands. The muzzle is a part of the character's rig, which is built
// when the character wakes, so a template names it by its path below the character.
class PlayerSpineHelper : public platform::Component {
public:
    platform::Ref<platform::GameObject> firePointObj;
    std::string firePointPath = "Image/Torso/ArmFront/Gun/FirePoint"; // used while firePointObj is unset
    // The muzzle of a gun in the other hand, shown only while a pair of guns is held.
    std::string secondFirePointPath = "Image/Torso/ArmBack/GunBack/FirePoint";

    // The muzzle's world position; the character's own while no muzzle is found.
    platform::Vector2 GetFireWorldPoint();
    // Where a dual gun's second volley leaves: the other hand's muzzle while that gun is shown, else the
    // same muzzle as the first.
    platform::Vector2 GetSecondFireWorldPoint();

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void FindFirePoint();

    platform::Ref<platform::GameObject> secondFirePointObj;
};
