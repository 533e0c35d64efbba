#pragma once

#include <string_view>

namespace platform {
class Animator;
}

class AnimationHelper {
public:
    // Length in seconds of the first clip of the animator's controller with this name; 0 when the animator
    // is missing, has no controller yet, or has no such clip.
    static float getAnimationLength(const platform::Animator* anim, std::string_view animName);
};
