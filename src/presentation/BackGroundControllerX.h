#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/EnumNames.h"

#include <string_view>

namespace platform {
class Camera;
}

// A three-layer backdrop whose textures slide either by themselves (menus, title screens) or with the main
// camera's travel, each layer at its own rate, in the fixed physics step or in the frame step.
class BackGroundControllerX : public platform::Component {
public:
    enum class Follow { FixedUpdate = 0, Update = 1 };

    bool autoScrolling = true;
    float autoScrollingSpeed = 1; // travel per second when scrolling by itself
    Follow timeBase = Follow::FixedUpdate;
    platform::Ref<platform::SpriteRenderer> Background;
    platform::Ref<platform::SpriteRenderer> Midground;
    platform::Ref<platform::SpriteRenderer> Forceground;
    float speedBG = 0.1f;
    float speedMG = 0.2f;
    float speedFG = 0.3f;
    platform::Ref<platform::Camera> target;
    float startPosX = 0;
    float x = 0; // travelled so far

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void Advance(float stepTime);
};

ENUM_NAMES(BackGroundControllerX::Follow, FixedUpdate, Update)
