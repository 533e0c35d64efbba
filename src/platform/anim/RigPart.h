#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class AnimationChannels;

// What the renderer needs to draw one part of a character rig. Clips may key the part's colour through
// the channels "color.r", "color.g", "color.b" and "color.a" (see AnimationChannels); AnimatedColor()
// combines them with the rig's colour.
class RigPart : public Component {
public:
    std::string sprite;
    int sortingOffset = 0;
    std::optional<Vector2> pivot;
    Color color = Color::White();

    Color AnimatedColor() const;

private:
    const AnimationChannels* Channels() const;

    // Every rig part asks for its colour every frame: the channels look-up is kept until the object's
    // component list may have changed (its length or its newest component differ).
    mutable Ref<AnimationChannels> channels;
    mutable std::size_t channelsKeyCount = SIZE_MAX;
    mutable std::uint64_t channelsKeyLast = 0;
    mutable bool channelsFound = false;
};

} // namespace platform
