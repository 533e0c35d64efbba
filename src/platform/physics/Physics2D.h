#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace platform {

class Collider2D;

// Queries and settings of the 2D physics world (the PhysicsSystem running in the engine). Every query
// first brings the world up to the transforms moved since the last one. Masks select by object layer.
// A cast that starts inside a collider reports it at distance 0; a cast of no length (or no direction)
// reports what overlaps at its start, at distance 0. "All" results come nearest first, then in the
// order the colliders were created; overlap lists in creation order. Without a running world every
// query finds nothing.
namespace Physics2D {

inline Vector2 gravity{0, -9.81f};
inline bool queriesHitTriggers = true;
inline constexpr LayerMask AllLayers{0xFFFFFFFFu};
inline constexpr LayerMask DefaultRaycastLayers = AllLayers;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Casts of unlimited length stop here, far outside any level, to keep their arithmetic exact.
inline constexpr float maxCastDistance = 100000.0f;

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                     LayerMask mask = DefaultRaycastLayers);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                     LayerMask mask = DefaultRaycastLayers);
// The same, passing over one collider (a caster's own body when the ray starts inside it).
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                     const Collider2D* ignore);
RaycastHit2D Linecast(Vector2 start, Vector2 end, LayerMask mask = DefaultRaycastLayers);
std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, LayerMask mask = DefaultRaycastLayers);

RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                        LayerMask mask = DefaultRaycastLayers);
std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                        float distance = Infinity, LayerMask mask = DefaultRaycastLayers);
// The same into `hits` (emptied first), for callers that cast every frame and keep the buffer.
void CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask,
                   std::vector<RaycastHit2D>& hits);
// `angle` turns the box counter-clockwise, in degrees.
RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = Infinity,
                     LayerMask mask = DefaultRaycastLayers);
std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                     float distance = Infinity, LayerMask mask = DefaultRaycastLayers);

Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, LayerMask mask = DefaultRaycastLayers);
Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                       LayerMask mask = DefaultRaycastLayers);
Collider2D* OverlapPoint(Vector2 point, LayerMask mask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = DefaultRaycastLayers);

// Brings the world up to the transforms now (queries and steps do it themselves).
void SyncTransforms();

} // namespace Physics2D
} // namespace platform
