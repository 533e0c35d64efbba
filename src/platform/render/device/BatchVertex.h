#pragma once

#include "platform/render/Image.h"

namespace platform {

// One corner of a batched triangle, as the render back ends take it.
struct BatchVertex {
    float x = 0;
    float y = 0;
    Rgba8 color;
    float u = 0;
    float v = 0;
};

} // namespace platform
