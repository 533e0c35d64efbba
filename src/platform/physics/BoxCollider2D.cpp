#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ConvexParts.h"

#include <cmath>

namespace platform {

void BoxCollider2D::SetSize(Vector2 value) {
    if (sizeValue == value) return;
    sizeValue = value;
    MarkShapeChanged();
}

void BoxCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    Vector2 h{std::fabs(sizeValue.x) * 0.5f, std::fabs(sizeValue.y) * 0.5f};
    Vector2 c = offset();
    AppendPolygonParts({toSpace.Apply({c.x - h.x, c.y - h.y}), toSpace.Apply({c.x + h.x, c.y - h.y}),
                        toSpace.Apply({c.x + h.x, c.y + h.y}), toSpace.Apply({c.x - h.x, c.y + h.y})},
                       out);
}

} // namespace platform
