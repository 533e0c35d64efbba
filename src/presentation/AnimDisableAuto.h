#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Animator;
class SpriteRenderer;
} // namespace platform

// An animated effect that switches itself off when its clip has played, each time at a random size and,
// when it has a choice of sprites, with one of them at random.
class AnimDisableAuto : public platform::Component {
public:
    platform::Ref<platform::Animator> anim; // the object's own animator when unset
    std::string clipName = "clipTrigger";
    platform::Vector2 minScale{0.5f, 0.5f};
    platform::Vector2 maxScale{1, 1};
    std::vector<std::string> RandomSprite;
    platform::Ref<platform::SpriteRenderer> SpriteRandom;
    platform::Vector3 oriSize; // the scale the object was made with

    void Disable();

    void Awake() override;
    void OnEnable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;
};
