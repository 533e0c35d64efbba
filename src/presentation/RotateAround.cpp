/*
 * Turns the object by a fixed angle in each Update, unless isStop is set.
 */
#include "presentation/RotateAround.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(RotateAround);

void RotateAround::Update() {
    if (isStop) return;
    // Positive turns about the depth axis are counter-clockwise on screen.
    const float turn = rotateType == Type::CClk ? speed : -speed;
    // With speed 0.5, Clk turns by -0.5 and CClk by +0.5; a negative speed swaps the two
    // directions.
    transform()->Rotate({0, 0, turn});
}

void RotateAround::Describe(platform::FieldVisitor& v) {
    v.Field("rotateType", rotateType);
    v.Field("speed", speed);
    v.Field("isStop", isStop);
}
