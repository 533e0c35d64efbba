/*
 * Turns the point list into a chain of edge parts, one per neighbouring pair.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ConvexParts.h"
#include "platform/physics/PropertyField.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    pointList = std::move(value);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    // Starting at 1 gives no parts for an empty or single-point list, and the last point is not
    // joined back to the first.
    for (size_t i = 1; i < pointList.size(); ++i)
        AppendEdgePart(toSpace.Apply(pointList[i - 1] + offset()), toSpace.Apply(pointList[i] + offset()),
                       out);
}

REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    // Writing goes through SetPoints so the outline is marked changed.
    DescribeProperty<std::vector<Vector2>>(
        v, "points", [this] { return points(); }, [this](std::vector<Vector2> x) { SetPoints(x); });
}

} // namespace platform
