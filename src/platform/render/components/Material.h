#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace platform {

class FieldVisitor;

// How a renderer's texture is painted: a colour multiplied with the renderer's own colour, and a
// texture placement. Each renderer owns its material, so changing one never changes another.
// The placement maps the quad's texture coordinates uv (0..1, v up) to uv * mainTextureScale +
// mainTextureOffset; the texture repeats outside 0..1, so sliding the offset scrolls a background.
struct Material {
    Color color = Color::White();
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    void Describe(FieldVisitor& visitor);
};

} // namespace platform
