/*
 * Supplies the box shape to the shared collider code. The size is kept in local space, and its
 * four corners are mapped only when parts are built, so rotation, scale and mirroring all carry
 * through.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ConvexParts.h"
#include "platform/physics/PropertyField.h"
#include "platform/resources/ComponentRegistry.h"

#include <cmath>

namespace platform {

void BoxCollider2D::SetSize(Vector2 value) {
    if (sizeValue == value) return;
    sizeValue = value;
    MarkShapeChanged();
}

void BoxCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    // A negative size counts as positive, which keeps the local corners counter-clockwise: a size
    // of (-2, 1) gives half extents of 1 and 0.5.
    Vector2 h{std::fabs(sizeValue.x) * 0.5f, std::fabs(sizeValue.y) * 0.5f};
    Vector2 c = offset();
    AppendPolygonParts({toSpace.Apply({c.x - h.x, c.y - h.y}), toSpace.Apply({c.x + h.x, c.y - h.y}),
                        toSpace.Apply({c.x + h.x, c.y + h.y}), toSpace.Apply({c.x - h.x, c.y + h.y})},
                       out);
}

REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    DescribeProperty<Vector2>(
        v, "size", [this] { return size(); }, [this](Vector2 x) { SetSize(x); });
}

} // namespace platform
