#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One part of a character rig: a child object with a sprite, posed relative to its parent part.
struct RigPartDefinition {
    std::string name;   // also the path segment clips use ("Body/ArmR/Hand")
    std::string sprite; // empty for a part that only carries others (a pivot, a fire point)
    Vector2 position;
    float rotation = 0; // degrees about the depth axis
    Vector2 scale{1, 1};
    int sortingOffset = 0;        // added to the character's sorting order
    std::optional<Vector2> pivot; // 0..1 from the sprite's bottom left; the sprite's own pivot when absent
    Color color = Color::White();
    bool active = true;
    std::vector<RigPartDefinition> children;
};

struct RigDefinition {
    std::string name;
    std::vector<RigPartDefinition> parts; // top-level parts, children of the character's object
};

} // namespace platform
