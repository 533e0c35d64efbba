/*
 * Looks for a target around a check point with one of three shapes, chosen by checkTargetType.
 * CheckTarget clears target, runs the shape's test and leaves what it found in target;
 * CheckTargetManual runs the fan alone and only answers yes or no. Both begin with Origin, which
 * fills in checkPoint, and both overwrite dir and limitUp, which LineEnd then reads.
 */
#include "enemies/CheckTargetHelper.h"

#include "platform/core/GameObject.h"
#include "platform/physics/LayerColliders.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <cmath>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
namespace Physics2D = platform::Physics2D;

REGISTER_COMPONENT(CheckTargetHelper);

// Call this before reading checkPoint: an unset one becomes the enemy's own object here, and the
// fan code uses it without a test.
Vector3 CheckTargetHelper::Origin() {
    if (!checkPoint) checkPoint.Reset(gameObject());
    return checkPoint->transform()->position();
}

Vector3 CheckTargetHelper::FarEnd(Vector3 origin, int direction, float distance) const {
    return origin + Vector3(direction == 1 ? 1.0f : -1.0f, 0, 0) * distance;
}

// Line 0 ends at the top of the fan and the last at its bottom. A fan of no intervals is one line to the
// middle of its far end.
Vector3 CheckTargetHelper::LineEnd(Vector3 up, int index) const {
    if (numberLineCheck == 0) return limitUp - up * (width / 2);
    return limitUp - up * (width * static_cast<float>(index) / static_cast<float>(numberLineCheck));
}

bool CheckTargetHelper::CheckTarget(int direction) {
    const Vector3 origin = Origin();
    dir = direction;
    target.Reset();
    switch (checkTargetType) {
    case CheckTargetType::Box: {
        // The offset is changed in place, so its old sign is dropped first: 2 becomes -2 for
        // direction -1, and 2 again for direction 1.
        boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
        // Asked of the target layers' few colliders: the box spans the crowd of enemies around this one.
        if (auto* hit =
                platform::LayerColliders::OverlapBox(Vector2(origin) + boxOffset, size, 0, targetLayer))
            target.Reset(hit->gameObject());
        break;
    }
    case CheckTargetType::Circle: {
        circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
        if (auto* hit =
                platform::LayerColliders::OverlapCircle(Vector2(origin) + circleOffset, radius, targetLayer))
            target.Reset(hit->gameObject());
        break;
    }
    case CheckTargetType::LookAHead: {
        const Vector3 up = checkPoint->transform()->up();
        limitUp = FarEnd(origin, direction, detectDistance) + up * (width / 2);
        if (numberLineCheck < 0) break;
        // The loop does not stop at a hit: a later line replaces the target of an earlier one, so
        // the last line that hits decides.
        for (int i = 0; i <= numberLineCheck; ++i)
            if (auto hit = Physics2D::Linecast(Vector2(origin), Vector2(LineEnd(up, i)), targetLayer))
                target.Reset(hit.collider->gameObject());
        break;
    }
    }
    return static_cast<bool>(target);
}

// Leaves target as it was, so a caller can probe another distance without losing what CheckTarget
// found.
bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
    const Vector3 origin = Origin();
    dir = direction;
    const Vector3 up = checkPoint->transform()->up();
    limitUp = FarEnd(origin, direction, customDistance) + up * (width / 2);
    for (int i = 0; i <= numberLineCheck; ++i)
        if (Physics2D::Linecast(Vector2(origin), Vector2(LineEnd(up, i)), targetLayer)) return true;
    return false;
}

void CheckTargetHelper::Describe(platform::FieldVisitor& v) {
    v.Field("checkTargetType", checkTargetType);
    v.Field("targetLayer", targetLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("detectDistance", detectDistance);
    v.Field("width", width);
    v.Field("numberLineCheck", numberLineCheck);
    v.Field("radius", radius);
    v.Field("circleOffset", circleOffset);
    v.Field("size", size);
    v.Field("boxOffset", boxOffset);
}
