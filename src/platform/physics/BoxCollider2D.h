#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A rectangle of `size` centred on the offset, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
    Vector2 size() const { return sizeValue; }
    void SetSize(Vector2 value);

    void BuildParts(const Affine2& toSpace, std::vector<ShapePart>& out) const override;

private:
    Vector2 sizeValue{1, 1};
};

} // namespace platform
