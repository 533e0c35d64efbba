#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A circle around the offset; scaling the object grows it by the larger of its two scales.
class CircleCollider2D : public Collider2D {
public:
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
    float radius() const { return radiusValue; }
    void SetRadius(float value);

    void BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const override;

private:
    float radiusValue = 0.5f;
};

} // namespace platform
