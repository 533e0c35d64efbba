#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class CanvasGroup;
class BoxCollider2D;
} // namespace platform

// A control that stays on screen over the street (the rocket and grenade buttons, which keep their prices
// while keys or a pad play) turns see-through while the player stands behind it, so nobody loses sight of
// the soldier under a button, and comes back whole when the player walks on. Only the picture changes: the
// control still takes presses. Needs a CanvasGroup, its own when `group` is unset.
class SeeThroughOverPlayer : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> group;
    float seeThrough = 0.3f;   // the control's opacity over the player
    float fadeSeconds = 0.15f; // from whole to see-through and back, in real seconds

    bool OverPlayer() const { return overPlayer; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool PlayerBehind();

    platform::Ref<platform::BoxCollider2D> playerBody; // the body the bullets hit
    bool overPlayer = false;
};
