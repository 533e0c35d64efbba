/*
 * Sets the main camera's half height once, at Start, so that its half width equals the reference
 * one.
 */
#include "presentation/FixedCamera.h"

#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(FixedCamera);

void FixedCamera::Start() {
    if (!gameModeResolution) return;
    const std::optional<platform::Vector2> resolution = gameModeResolution();
    if (!resolution || resolution->y == 0) return;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    // For a 1920 by 1080 reference, 3.8 gives a half width of about 6.76; a screen of aspect 2
    // then gets a half height of about 3.38.
    fixedWidth = orthographicSize * (resolution->x / resolution->y);
    camera->orthographicSize = fixedWidth / camera->aspect();
}

void FixedCamera::Describe(platform::FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
}
