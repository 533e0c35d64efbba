#include "presentation/LevelCameraLimits.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/CameraFollow.h"

REGISTER_COMPONENT(LevelCameraLimits);

void LevelCameraLimits::Describe(platform::FieldVisitor& v) {
    v.Field("limitLeft", limitLeft);
    v.Field("limitRight", limitRight);
}

// The level is placed before the scene's camera exists, so the bounds are handed over at start. No
// wave can have narrowed the view yet (waves begin with play), so making them current at once is safe
// whether the camera has started before or after this.
void LevelCameraLimits::Start() {
    auto* camera = CameraFollow::Instance();
    if (!camera) return;
    camera->limitLeft = limitLeft;
    camera->limitRight = limitRight;
    camera->SetDefaultLimit();
}
