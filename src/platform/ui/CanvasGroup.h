#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace platform {

// Settings for a whole UI subtree: its alpha multiplies every widget below it; interactable false turns
// off every button and slider below it (they keep their look as disabled and still catch presses), and
// blocksRaycasts false lets presses pass through the subtree to whatever lies beneath. Nested groups
// combine: alphas multiply, the flags must hold in every group on the way up.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined settings at an object, from every enabled group on it and above it.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};

} // namespace platform
