#pragma once

#include "platform/render/components/SpriteRenderer.h"

#include <cmath>

// Slides a layer's texture sideways to `travel` texture widths. The remainder keeps the sign of the travel
// (so it runs from -1 to 1) and the offset stays small however far the camera goes; the texture repeats,
// so a whole width looks the same as none.
inline void ScrollTexture(platform::SpriteRenderer& layer, float travel) {
    layer.material.mainTextureOffset.x = std::fmod(travel, 1.0f);
}
