/*
 * Supplies the circle shape to the shared collider code, mapping its centre and radius when parts
 * are built.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ConvexParts.h"
#include "platform/physics/PropertyField.h"
#include "platform/resources/ComponentRegistry.h"

#include <cmath>

namespace platform {

void CircleCollider2D::SetRadius(float value) {
    if (radiusValue == value) return;
    radiusValue = value;
    MarkShapeChanged();
}

void CircleCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    // The circle stays round under uneven scaling: radius 0.5 on an object scaled 2 by 3 becomes
    // 1.5, and a negative radius counts as positive.
    AppendCirclePart(toSpace.Apply(offset()), std::fabs(radiusValue) * toSpace.MaxScale(), out);
}

REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    DescribeProperty<float>(
        v, "radius", [this] { return radius(); }, [this](float x) { SetRadius(x); });
}

} // namespace platform
