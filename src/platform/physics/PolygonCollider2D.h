#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

// A closed outline of local points (moved by the offset). Concave outlines and outlines of more than
// eight corners are split into convex pieces; it stays one collider for queries and triggers.
class PolygonCollider2D : public Collider2D {
public:
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
    const std::vector<Vector2>& points() const { return pointList; }
    void SetPoints(std::vector<Vector2> value);

    void BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const override;

private:
    // The default outline is a unit square, as a newly added box would be.
    std::vector<Vector2> pointList{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace platform
