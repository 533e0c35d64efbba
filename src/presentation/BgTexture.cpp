/*
 * Names a backdrop layer's renderer and slide rate for a visitor.
 */
#include "presentation/BgTexture.h"

#include "platform/resources/FieldVisitor.h"

void BgTexture::Describe(platform::FieldVisitor& v) {
    v.Field("Background", Background);
    v.Field("speedBG", speedBG);
}
