/*
 * Names nine text positions and splits each into its horizontal and vertical part by arithmetic.
 */
#pragma once

#include "platform/render/RenderTypes.h"
#include "platform/resources/EnumNames.h"

namespace platform {

// Where text sits in its box.
enum class TextAnchor {
    // The order matters: rows of three, left to right. MiddleRight is 5, so 5 % 3 = 2 is the
    // column and 5 / 3 = 1 the row.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight)

constexpr HorizontalAlign HorizontalOf(TextAnchor anchor) {
    return static_cast<HorizontalAlign>(static_cast<int>(anchor) % 3);
}
constexpr VerticalAlign VerticalOf(TextAnchor anchor) {
    return static_cast<VerticalAlign>(static_cast<int>(anchor) / 3);
}

} // namespace platform
