#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are composed on
// demand from the chain of parents (hierarchies in a 2D scene are a few levels deep).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}

    GameObject* gameObject() const { return owner; }

    // Local space.
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 value) {
        localPos = value;
        Changed();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion value);
    // Euler angles in degrees as last set (so a half turn about y reads back as 180, not as an equivalent).
    Vector3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 value) {
        localScl = value;
        Changed();
    }

    // World space.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDelta) { SetLocalEulerAngles(localEuler + eulerDelta); }

    // Hierarchy. A child keeps its world position when reparented with worldPositionStays.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    // Room for this many children, so that objects moved under this one later (pooled copies shown
    // during play) do not grow its list mid-frame.
    void ReserveChildren(int count) { childList.reserve(static_cast<size_t>(std::max(count, 0))); }
    Transform* GetChild(int index) const { return childList.at(static_cast<size_t>(index)); }
    Transform* Find(const std::string& path) const; // "a/b/c" by child names
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // Grows with every change of any transform, so caches of world placements (the physics world) can
    // tell cheaply that nothing has moved since they last looked.
    static std::uint64_t ChangeCount() { return changeCount; }
    // Changes whenever this transform's world placement may have changed: its own change, a move of any
    // parent, a new parent. Per-object caches of world placements compare it to skip rebuilding.
    std::uint64_t worldStamp() const {
        std::uint64_t stamp = localStamp;
        for (const Transform* t = parentTransform; t; t = t->parentTransform)
            stamp = stamp > t->localStamp ? stamp : t->localStamp;
        return stamp;
    }

    // Watched transforms (those carrying colliders or bodies) land in a list when their world placement
    // may have changed, so the physics world visits only what moved. A change reaches the watched
    // transforms below it; parts of a hierarchy with nothing watched below them cost nothing.
    void AddWatch();
    void RemoveWatch();
    bool watched() const { return ownWatches > 0; }
    static const std::vector<Transform*>& MovedWatched() { return moved; }
    static void ClearMovedWatched();

    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Changed() {
        // Stamps come from the global count, so a change anywhere up the chain outranks every older one.
        localStamp = ++changeCount;
        if (subtreeWatches > 0) QueueWatched();
    }
    void QueueWatched();
    void AddSubtreeWatches(int delta);

    static inline std::uint64_t changeCount = 0;
    static inline std::vector<Transform*> moved;
    std::uint64_t localStamp = 0; // changeCount at this transform's last own change
    int ownWatches = 0;
    int subtreeWatches = 0; // own watches plus those of every descendant
    std::size_t movedIndex = SIZE_MAX;
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localEuler;
    Vector3 localScl{1, 1, 1};
};

} // namespace platform
