#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ConvexParts.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    pointList = std::move(value);
    MarkShapeChanged();
}

void PolygonCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    std::vector<Vector2> outline;
    outline.reserve(pointList.size());
    for (Vector2 p : pointList) outline.push_back(toSpace.Apply(p + offset()));
    AppendPolygonParts(outline, out);
}

} // namespace platform
