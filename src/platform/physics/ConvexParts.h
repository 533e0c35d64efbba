#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/ShapePart.h"

#include <vector>

namespace platform {

// Splits a closed outline (either winding, convex or not) into convex pieces the physics world accepts:
// at most eight corners each, no corners closer than a few millimetres, no slivers. Degenerate
// outlines (fewer than three distinct corners, no area, non-finite points) give no pieces.
void AppendPolygonParts(const std::vector<Vector2>& outline, std::vector<ShapePart>& out);

// A segment, unless it is too short to be hit or not finite.
void AppendEdgePart(Vector2 a, Vector2 b, std::vector<ShapePart>& out);

// A circle, unless it has no radius or is not finite.
void AppendCirclePart(Vector2 center, float radius, std::vector<ShapePart>& out);

} // namespace platform
