#include "presentation/RotateAround.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(RotateAround);

void RotateAround::Update() {
    // Per frame, yet it holds still while the game's clock does (a paused level freezes the rotor).
    if (isStop || platform::Time::deltaTime <= 0) return;
    // Positive turns about the depth axis are counter-clockwise on screen.
    const float turn = rotateType == Type::CClk ? speed : -speed;
    transform()->Rotate({0, 0, turn});
}

void RotateAround::Describe(platform::FieldVisitor& v) {
    v.Field("rotateType", rotateType);
    v.Field("speed", speed);
    v.Field("isStop", isStop);
}
