#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>

namespace platform {
class GameObject;
}

class GunTypeID;

// How a gun looks in the soldier's hands. The soldier's rig has one gun part in the front hand and one,
// put away by default, in the back hand. While this gun is in the player's hand it draws its own picture
// on them and moves the rig's fire point and flash to its muzzle, since shots, tracers and flashes leave
// the gun there. It sits beside the gun's GunTypeID, so a gun brings its look wherever it is carried.
class GunInHand : public platform::Component {
public:
    std::string sprite;       // side view, pointing right; its pivot is the grip under the fist
    platform::Vector2 muzzle; // the muzzle from the grip, in world units along the unturned gun
    std::string secondSprite; // the gun in the back hand (a pair of pistols); empty for none
    platform::Vector2 secondMuzzle;
    std::string handPath = "Image/Torso/ArmFront/Gun"; // below the character, as the rig names parts
    std::string secondHandPath = "Image/Torso/ArmBack/GunBack";

    // Draws this gun on the rig below `character`. With the gun put away (the blade out) the back hand
    // is emptied too; the front part is left to the blade's clips, which hide it.
    void ShowOn(platform::GameObject* character, bool gunOut) const;

    void Awake() override;
    // Dresses the rig when this gun comes into the player's hand and when the blade goes out or back.
    // No clip keys what it writes, so the look holds until another gun dresses the rig, and it does not
    // matter whether the animator has run yet this frame.
    void LateUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Ref<GunTypeID> gun;
    bool shown = false;    // dressed the rig while in hand, and has stayed in hand since
    bool shownOut = false; // the gun was out (not the blade) when it did
};
