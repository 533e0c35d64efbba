#pragma once

#include "platform/render/CoverageRasterizer.h"
#include "platform/render/Image.h"
#include "platform/render/Paint.h"

#include <span>
#include <vector>

namespace platform {

// A float, premultiplied drawing surface for baking vector art; converted to an Image at the end.
class VectorCanvas {
public:
    VectorCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Fills the union of the polygons (non-zero rule) with the paint, blended over what is there.
    void Fill(std::span<const Polygon> polygons, const Paint& paint, float opacity = 1);

    Image ToImage() const;

private:
    int width;
    int height;
    std::vector<float> pixels; // r, g, b, a premultiplied
    CoverageRasterizer rasterizer;
};

} // namespace platform
