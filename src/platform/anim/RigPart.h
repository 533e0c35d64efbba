#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

#include <optional>
#include <string>

namespace platform {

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
};

} // namespace platform
