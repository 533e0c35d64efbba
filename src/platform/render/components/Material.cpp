/*
 * Hands a material's colour and texture placement to a field visitor, each under its own name.
 */
#include "platform/render/components/Material.h"

#include "platform/resources/FieldVisitor.h"

namespace platform {

void Material::Describe(FieldVisitor& visitor) {
    visitor.Field("color", color);
    visitor.Field("mainTextureOffset", mainTextureOffset);
    visitor.Field("mainTextureScale", mainTextureScale);
}

} // namespace platform
