#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ConvexParts.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    pointList = std::move(value);
    MarkShapeChanged();
}

void EdgeCollider2D::BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const {
    for (size_t i = 1; i < pointList.size(); ++i)
        AppendEdgePart(toSpace.Apply(pointList[i - 1] + offset()), toSpace.Apply(pointList[i] + offset()),
                       out);
}

} // namespace platform
