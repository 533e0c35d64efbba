#pragma once

#include "platform/render/Image.h"
#include "platform/render/SpriteDefinition.h"

namespace platform {

// Draws a sprite's shapes into an image. scale multiplies the sprite's pixel size and every
// coordinate, so the same art can be baked sharper for dense screens.
Image BakeSprite(const SpriteDefinition& sprite, float scale = 1);

} // namespace platform
