/*
 * Slides every backdrop layer by the followed object's sideways distance from where it stood at
 * Start, multiplied by that layer's speedBG.
 */
#include "presentation/ParallaxBackground.h"

#include "platform/core/GameObject.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/TextureScroll.h"

REGISTER_COMPONENT(ParallaxBackground);

void ParallaxBackground::Start() {
    if (!target) {
        if (platform::Camera* camera = platform::Camera::main()) target.Reset(camera->gameObject());
    }
    if (target) startPosX = target->transform()->position().x;
}

void ParallaxBackground::Update() {
    if (!target) return;
    // Measured from the start rather than added up per frame, so rounding never accumulates: 10
    // units at speedBG 0.05 give 0.5, half a texture width.
    const float travelled = target->transform()->position().x - startPosX;
    for (auto& layer : Backgrounds)
        if (layer.Background) ScrollTexture(*layer.Background, travelled * layer.speedBG);
}

void ParallaxBackground::Describe(platform::FieldVisitor& v) {
    v.Field("Backgrounds", Backgrounds);
    v.Field("target", target);
}
