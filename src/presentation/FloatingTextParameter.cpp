/*
 * Hands the three settings of a floating text to a field visitor by name.
 */
#include "presentation/FloatingTextParameter.h"

#include "platform/resources/FieldVisitor.h"

void FloatingTextParameter::Describe(platform::FieldVisitor& v) {
    v.Field("message", message);
    v.Field("localTextOffset", localTextOffset);
    v.Field("textColor", textColor);
}
