#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

#include <array>
#include <string>

namespace platform {

// A baked piece of art. Its world size is its pixel size divided by pixelsPerUnit.
struct Sprite {
    std::string name;
    Image image;
    Vector2 pivot{0.5f, 0.5f}; // 0..1 from the bottom left
    float pixelsPerUnit = 100;
    std::array<int, 4> border{};   // left, bottom, right, top in pixels of the image
    TextureId texture = NoTexture; // set once uploaded to a render device

    Vector2 PixelSize() const {
        return {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    }
    Vector2 WorldSize() const { return PixelSize() / pixelsPerUnit; }
};

} // namespace platform
