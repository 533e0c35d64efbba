#pragma once

#include "GunLooks.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/RigDefinition.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class SpriteLibrary;
}

namespace preview {

// One row of the rig sheet: a rig with the clips of one animation set, one column a clip.
struct RigSheetRow {
    std::string rigName; // library name, "Rigs/Soldier"
    std::string setName; // library name of the set, "Soldier" or "Guns/Launcher"; empty for the bare rig
    std::shared_ptr<const platform::RigDefinition> rig;
    std::shared_ptr<const platform::AnimationSet> set;
    // What the row plays: all clips of a controller, only the replaced clips of an override set.
    std::vector<std::shared_ptr<const platform::AnimationClip>> clips;
    // Art faults found while reading: sprites the library lacks, keyed parts the rig lacks.
    std::vector<std::string> problems;
    // The pictures the set's gun draws on the rig's hands in the game; empty for sets of no gun.
    std::vector<DressedPart> dress;
};

struct RigSheet {
    std::vector<RigSheetRow> rows;
    int rigCount = 0;
    std::vector<std::string> notes; // files that did not fit a row
};

// Reads every rig under Animations/Rigs. Rig "Rigs/X" plays controller "X" (the same file name) and
// every override set made over that controller; a set that a gun of `looks` plays is dressed with its
// pictures. Faults are also logged as warnings.
RigSheet ReadRigSheet(const platform::SpriteLibrary& sprites, const GunLooks& looks = {});

// "Image/Torso/Head" for every part of the rig, parents first.
std::vector<std::string> RigPartPaths(const platform::RigDefinition& rig);

// "no sprite 'x' (Image/LegBack, Image/LegFront)" for each sprite name the library does not have.
std::vector<std::string> MissingSprites(const platform::RigDefinition& rig,
                                        const platform::SpriteLibrary& sprites);

// "clip 'walk' keys 'Image/Tail', which the rig does not have" for each such curve path.
std::vector<std::string>
UnknownKeyedParts(const platform::RigDefinition& rig,
                  const std::vector<std::shared_ptr<const platform::AnimationClip>>& clips);

} // namespace preview
