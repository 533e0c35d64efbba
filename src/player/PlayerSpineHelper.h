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

    // The muzzle's world position; the character's own while no muzzle is found.
    platform::Vector2 GetFireWorldPoint();

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void FindFirePoint();
};
