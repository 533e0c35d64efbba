/*
 * Stores placement relative to the parent and composes world values by recursion up the parent
 * chain; world setters convert back into the parent's space first. Each change bumps a shared
 * counter and puts the affected watched transforms in the static moved list, where they stay until
 * ClearMovedWatched or their destruction. Watch counts are also summed in every ancestor, so a
 * change can skip branches with nothing watched. Reparenting therefore has to carry those counts
 * from the old chain to the new one.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace platform {

// The last entry fills the gap, so leaving the moved list takes constant time but does not keep
// its order.
Transform::~Transform() {
    if (movedIndex != SIZE_MAX) {
        moved[movedIndex] = moved.back();
        moved[movedIndex]->movedIndex = movedIndex;
        moved.pop_back();
        movedIndex = SIZE_MAX;
    }
}

void Transform::AddWatch() {
    ++ownWatches;
    // Counts go up before queueing, because QueueWatched ignores a transform whose ownWatches is
    // still 0.
    AddSubtreeWatches(1);
    QueueWatched();
}

void Transform::RemoveWatch() {
    if (ownWatches == 0) return;
    --ownWatches;
    AddSubtreeWatches(-1);
}

void Transform::AddSubtreeWatches(int delta) {
    for (Transform* t = this; t; t = t->parentTransform) t->subtreeWatches += delta;
}

void Transform::QueueWatched() {
    if (ownWatches > 0 && movedIndex == SIZE_MAX) {
        movedIndex = moved.size();
        moved.push_back(this);
    }
    // Equal counts mean nothing is watched further down, so the walk can stop here.
    if (subtreeWatches == ownWatches) return;
    for (Transform* child : childList)
        if (child->subtreeWatches > 0) child->QueueWatched();
}

void Transform::ClearMovedWatched() {
    // A stale index would make QueueWatched take the transform for queued and leave it out of
    // later rounds.
    for (Transform* t : moved) t->movedIndex = SIZE_MAX;
    moved.clear();
}

void Transform::SetLocalRotation(Quaternion value) {
    Changed();
    localRot = value;
    localEuler = value.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    Changed();
    localEuler = degrees;
    localRot = Quaternion::Euler(degrees);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPos + localRot * Vector3::Scale(localScl, local);
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost parent inwards: subtract position, unrotate, divide by
// scale. With position x 10, scale 2 and no rotation or parent, local x 1 maps to 12, and 12 maps
// back to (12 - 10) / 2 = 1. An axis with scale 0 gives 0 instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Vector3 unrotated = localRot.Inverse() * (inParent - localPos);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScl.x), safeDiv(unrotated.y, localScl.y),
            safeDiv(unrotated.z, localScl.z)};
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 value) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
    Changed();
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quaternion value) {
    // Solves parent * local = value for local, so rotation() composes back to the requested value.
    SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * value : value);
}

Vector3 Transform::eulerAngles() const {
    return parentTransform ? rotation().EulerAngles() : localEuler;
}

void Transform::SetEulerAngles(Vector3 degrees) {
    // A root keeps the angles exactly as given; a child's are derived again from the quaternion
    // and may read back as an equivalent set.
    if (!parentTransform) {
        SetLocalEulerAngles(degrees);
        return;
    }
    SetLocalRotation(parentTransform->rotation().Inverse() * Quaternion::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    // Runs while parentTransform is still set, since the old ancestors have to give up this
    // subtree's watches.
    if (subtreeWatches != 0) parentTransform->AddSubtreeWatches(-subtreeWatches);
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
    Changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return; // would make a cycle
    // World values and the active state depend on the old chain, so they are read before
    // detaching.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner->activeInHierarchy();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) {
        newParent->childList.push_back(this);
        if (subtreeWatches != 0) newParent->AddSubtreeWatches(subtreeWatches);
    }
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        if (parentTransform) {
            SetRotation(worldRot);
            Vector3 ps = parentTransform->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            // World scale 6 under a parent of scale 2 becomes local 3. The setters above have
            // already counted and queued this change.
            localScl = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                        safeDiv(worldScale.z, ps.z)};
        } else {
            SetRotation(worldRot);
            localScl = worldScale;
        }
    }
    owner->OnParentChanged(wasActive);
}

// Each path part picks the first child with exactly that name, and a missing part ends the search
// with null. An empty part, as after a trailing slash, looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* child : current->childList) {
            if (child->owner->Name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& s = parentTransform->childList;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

} // namespace platform
