/*
 * Starts from the rig's colour and passes each component to the animation channels, so red can be
 * keyed while alpha stays.
 */
#include "platform/anim/RigPart.h"

#include "platform/anim/AnimationChannels.h"

namespace platform {

Color RigPart::AnimatedColor() const {
    Color result = color;
    if (auto* channels = GetComponent<AnimationChannels>()) {
        channels->TryGet("color.r", result.r);
        channels->TryGet("color.g", result.g);
        channels->TryGet("color.b", result.b);
        channels->TryGet("color.a", result.a);
    }
    return result;
}

} // namespace platform
