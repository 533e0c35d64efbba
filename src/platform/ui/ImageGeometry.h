#pragma once

#include "platform/render/RenderTypes.h"
#include "platform/resources/EnumNames.h"

#include <array>
#include <vector>

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
ENUM_NAMES(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360 };
ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

// Where a fill starts. Horizontal fills use Left or Right, vertical fills Bottom or Top (any other value
// means Left, or Bottom); radial fills start from the middle of the named edge.
enum class FillOrigin { Bottom, Right, Top, Left };
ENUM_NAMES(FillOrigin, Bottom, Right, Top, Left)

// The quads that draw an image into a screen rectangle, the whole texture spread over it.
namespace ImageGeometry {

void AppendSimple(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color);

// Only the filled part. Radial fills are cut into at most two pieces per quarter: a rectangle and a
// right triangle (a quad with two corners on the same point), both of which the texture mapping of a
// quad can draw undistorted.
void AppendFilled(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color,
                  FillMethod method, FillOrigin origin, bool clockwise, float amount);

// Nine pieces: corners keep their size, edges stretch one way, the middle both. border is left, top,
// right, bottom in screen pixels; textureBorder the same as fractions of the texture.
void AppendSliced(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color,
                  std::array<float, 4> border, std::array<float, 4> textureBorder);

} // namespace ImageGeometry
} // namespace platform
