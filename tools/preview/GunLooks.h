#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace preview {

// A rig part that a gun draws its own picture on.
struct DressedPart {
    std::string path;   // below the character, as the rig names parts: "Image/Torso/ArmFront/Gun"
    std::string sprite; // the gun's picture
};

// The game draws the carried gun's picture on the soldier's hands when the gun comes into hand, so its
// clips alone would show the rig's default gun on every gun's row. These are the parts each gun dresses,
// keyed by the animation set the gun plays ("Guns/Shotgun").
using GunLooks = std::map<std::string, std::vector<DressedPart>>;

// Reads the gun templates (*.json) directly in `folder`; a file that cannot be read is logged and left out.
GunLooks ReadGunLooks(const std::filesystem::path& folder);

// Puts the pictures on the character's rig parts and shows parts that are put away by default (the back
// hand's pistol of a pair); parts the rig lacks are left out.
void DressCharacter(platform::GameObject* character, const std::vector<DressedPart>& parts);

} // namespace preview
