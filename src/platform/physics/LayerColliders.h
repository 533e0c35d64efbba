#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"

namespace platform {

class Collider2D;

// Overlap tests that look only at the colliders of the mask's layers, for game code that looks for a few
// objects (the player, a fence) among crowds of others every frame: Physics2D's queries walk the crowd on
// the way. Each answers what the Physics2D query of the same name answers (the oldest collider met), and
// brings the world up to the transforms first as it does.
namespace LayerColliders {

Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask);
Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask);

} // namespace LayerColliders
} // namespace platform
