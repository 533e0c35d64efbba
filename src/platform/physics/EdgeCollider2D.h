#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

// An open line through local points (moved by the offset); it has no inside, so nothing starts in it.
class EdgeCollider2D : public Collider2D {
public:
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
    const std::vector<Vector2>& points() const { return pointList; }
    void SetPoints(std::vector<Vector2> value);

    void BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const override;

private:
    std::vector<Vector2> pointList{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace platform
