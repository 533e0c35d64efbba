#pragma once

#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collider2D.h"

namespace platform {

class Rigidbody2D;
class Transform;

// One result of a ray or shape cast. Empty (false) when nothing was hit; the collider reads as empty
// once destroyed, so a kept hit never dangles.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;    // where the cast met the collider's outline
    Vector2 normal;   // the outline's normal there, facing the cast
    Vector2 centroid; // centre of the cast shape at the hit (the point itself for rays)
    float distance = 0;
    float fraction = 0; // of the cast's length

    explicit operator bool() const { return static_cast<bool>(collider); }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

} // namespace platform
