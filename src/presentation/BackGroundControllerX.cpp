/*
 * Slides the textures of up to three sprite layers by one shared travel value, x, multiplied by
 * each layer's own rate. Start records the camera's x as the zero point. After that both
 * FixedUpdate and Update run, but only the one timeBase names calls Advance, so x is not moved on
 * twice.
 */
#include "presentation/BackGroundControllerX.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/TextureScroll.h"

REGISTER_COMPONENT(BackGroundControllerX);

void BackGroundControllerX::Start() {
    target.Reset(platform::Camera::main());
    if (target) startPosX = target->transform()->position().x;
}

void BackGroundControllerX::FixedUpdate() {
    if (timeBase == Follow::FixedUpdate) Advance(platform::Time::fixedDeltaTime);
}

void BackGroundControllerX::Update() {
    if (timeBase == Follow::Update) Advance(platform::Time::deltaTime);
}

void BackGroundControllerX::Advance(float stepTime) {
    // Self-scrolling adds to x step by step, while camera mode works x out afresh and ignores
    // stepTime. With startPosX 4 and the camera at 10, x is 6, and a midground rate of 0.2 passes
    // on 1.2.
    if (autoScrolling)
        x += stepTime * autoScrollingSpeed;
    else if (target)
        x = target->transform()->position().x - startPosX;
    if (Background) ScrollTexture(*Background, x * speedBG);
    if (Midground) ScrollTexture(*Midground, x * speedMG);
    if (Forceground) ScrollTexture(*Forceground, x * speedFG);
}

void BackGroundControllerX::Describe(platform::FieldVisitor& v) {
    v.Field("autoScrolling", autoScrolling);
    v.Field("autoScrollingSpeed", autoScrollingSpeed);
    v.Field("timeBase", timeBase);
    v.Field("Background", Background);
    v.Field("Midground", Midground);
    v.Field("Forceground", Forceground);
    v.Field("speedBG", speedBG);
    v.Field("speedMG", speedMG);
    v.Field("speedFG", speedFG);
}
