/*
 * Copies the main camera's position onto its own object on the chosen axes, late in each frame.
 */
#include "presentation/FollowCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/CameraFollow.h"

REGISTER_COMPONENT(FollowCamera);

void FollowCamera::LateUpdate() {
    // The follow camera may come later in this frame's order; let it take its step first.
    if (auto* follow = CameraFollow::Instance()) follow->FollowNow();
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Vector3 view = camera->transform()->position();
    const platform::Vector3 own = transform()->position();
    // An axis that is switched off keeps the object's own value. Depth is written as 0 every time,
    // so a different z set elsewhere does not last.
    transform()->SetPosition({followX ? view.x : own.x, followY ? view.y : own.y, 0});
}

void FollowCamera::Describe(platform::FieldVisitor& v) {
    v.Field("followX", followX);
    v.Field("followY", followY);
}
