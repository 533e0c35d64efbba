#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

#include <vector>

namespace platform {

// The local placements along a transform's chain of parents, as last seen. Comparing them is far cheaper
// than composing the world placement, and when they match nothing about the world placement changed.
class TransformSnapshot {
public:
    bool Matches(const Transform& transform) const {
        size_t i = 0;
        for (const Transform* t = &transform; t; t = t->parent(), ++i) {
            if (i == levels.size()) return false;
            const Level& level = levels[i];
            if (level.transform != t || !(level.position == t->localPosition()) ||
                !(level.rotation == t->localRotation()) || !(level.scale == t->localScale()))
                return false;
        }
        return i == levels.size();
    }
    void Capture(const Transform& transform) {
        levels.clear();
        for (const Transform* t = &transform; t; t = t->parent())
            levels.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
    void Clear() { levels.clear(); }

private:
    struct Level {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Level> levels;
};

} // namespace platform
