/*
 * Turns a closed outline of points into shape parts for the physics world and reports new points
 * as a shape change.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ConvexParts.h"
#include "platform/physics/PropertyField.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    pointList = std::move(value);
    MarkShapeChanged();
}

void PolygonCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    std::vector<Vector2> outline;
    outline.reserve(pointList.size());
    // The offset is added before the transform, so it is scaled and turned with the points: an
    // offset of 1 under scale 2 moves the outline by 2.
    for (Vector2 p : pointList) outline.push_back(toSpace.Apply(p + offset()));
    AppendPolygonParts(outline, out);
}

REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    DescribeProperty<std::vector<Vector2>>(
        v, "points", [this] { return points(); }, [this](std::vector<Vector2> x) { SetPoints(x); });
}

} // namespace platform
