/*
 * Registers a collider with the current physics world while it is enabled and passes changes of
 * its fields on to that world. Setters store the value first and then notify, so the world reads
 * the new state. Questions about boxes and points skip the world: they rebuild the outline from
 * the transform through BuildParts, and so need no sync and work while disabled.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PropertyField.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
// Grows with each collider constructed, so a smaller number means an older collider and no two
// share one.
std::uint64_t nextOrder = 1;

// Points on the border count as inside. The polygon test needs counter-clockwise corners, as
// AppendPolygonParts makes them: for the side (0,0) to (1,0), the point (0.5,0.2) gives 0.2 and
// stays, while (0.5,-0.2) gives -0.2 and is out.
bool InsidePart(const ShapePart& part, Vector2 p) {
    switch (part.kind) {
    case ShapePart::Kind::Circle:
        return (p - part.points[0]).SqrMagnitude() <= part.radius * part.radius;
    case ShapePart::Kind::Edge:
        return false;
    case ShapePart::Kind::Polygon:
        for (int i = 0; i < part.count; ++i) {
            Vector2 a = part.points[static_cast<size_t>(i)];
            Vector2 b = part.points[static_cast<size_t>((i + 1) % part.count)];
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
        }
        return true;
    }
    return false;
}
} // namespace

Collider2D::Collider2D() : order(nextOrder++) {}

Collider2D::~Collider2D() {
    if (world) world->Remove(this, false);
}

void Collider2D::OnEnable() {
    if (auto* w = PhysicsWorld::Current()) w->Add(this);
}

void Collider2D::OnDisable() {
    if (world) world->Remove(this, true);
}

void Collider2D::SetOffset(Vector2 value) {
    if (offsetValue == value) return;
    offsetValue = value;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
    if (triggerFlag == value) return;
    triggerFlag = value;
    if (world) world->TriggerFlagChanged(this);
}

// The version grows even without a world, so a change made while disabled still sets shapeVersion
// apart from builtVersion.
void Collider2D::MarkShapeChanged() {
    ++shapeVersion;
    if (world) world->ShapeChanged(this);
}

namespace {
// The outline of one collider at a time, without an allocation per look: game code (the bot's senses,
// the HUD) asks for boxes and points of colliders every frame.
std::vector<ShapePart>& ScratchParts() {
    // Each call empties the list the previous call returned, so finish with one outline before
    // asking for another.
    thread_local std::vector<ShapePart> parts;
    parts.clear();
    return parts;
}
} // namespace

Bounds Collider2D::bounds() const {
    std::vector<ShapePart>& parts = ScratchParts();
    BuildParts(WorldAffine(*transform()), parts);
    if (parts.empty()) {
        // An outline can be empty, for instance a circle without radius; the box then has no size
        // and sits at the offset.
        Vector2 center = WorldAffine(*transform()).Apply(offsetValue);
        return {center, {}};
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector2 lo{inf, inf}, hi{-inf, -inf};
    for (const ShapePart& part : parts) {
        // A circle's one point is its centre: centre (2,1) with radius 0.5 gives corners (1.5,0.5)
        // and (2.5,1.5).
        float r = part.kind == ShapePart::Kind::Circle ? part.radius : 0.0f;
        for (int i = 0; i < part.count; ++i) {
            Vector2 p = part.points[static_cast<size_t>(i)];
            lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
            hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
        }
    }
    return Bounds::FromMinMax(lo, hi);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The body chosen by the world wins; without one, the nearest active body from this object
    // upwards is looked up.
    if (host) return host;
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& component : t->gameObject()->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    std::vector<ShapePart>& parts = ScratchParts();
    BuildParts(WorldAffine(*transform()), parts);
    return std::any_of(parts.begin(), parts.end(),
                       [&](const ShapePart& part) { return InsidePart(part, point); });
}

void Collider2D::Describe(FieldVisitor& v) {
    DescribeProperty<Vector2>(
        v, "offset", [this] { return offset(); }, [this](Vector2 x) { SetOffset(x); });
    DescribeProperty<bool>(
        v, "isTrigger", [this] { return isTrigger(); }, [this](bool x) { SetIsTrigger(x); });
}

} // namespace platform
