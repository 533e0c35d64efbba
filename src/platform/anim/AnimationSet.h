#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnimatorController;

// What an Animator plays: a state machine (AnimatorController) with the clips its states use. An
// AnimatorOverride is the same state machine with some clips replaced, as a gun's animation set is.
class AnimationSet {
public:
    virtual ~AnimationSet() = default;

    const std::string& Name() const { return name; }
    virtual const AnimatorController& Controller() const = 0;

    // The clips as played, in the controller's clip order (a state's clip index points here).
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips; }
    const AnimationClip* ClipOfState(int stateIndex) const;
    // First clip with this name, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;

protected:
    std::string name;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

} // namespace platform
