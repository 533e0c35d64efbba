#pragma once

#include "platform/render/Image.h"
#include "platform/render/art/CoverageRasterizer.h"
#include "platform/render/art/Paint.h"

#include <span>
#include <vector>

namespace platform {

// A float, premultiplied drawing surface for baking vector art; converted to an Image at the end.
// A canvas may hold only a band of the picture's rows: fills land on those rows exactly as they would
// on the whole picture, so bands baked apart make the same image.
class VectorCanvas {
public:
    VectorCanvas(int width, int height);
    VectorCanvas(int width, int height, int firstRow, int endRow);

    int Width() const { return width; }
    int Height() const { return height; }
    int FirstRow() const { return firstRow; }
    int EndRow() const { return endRow; }

    // Fills the union of the polygons (non-zero rule) with the paint, blended over what is there.
    void Fill(std::span<const Polygon> polygons, const Paint& paint, float opacity = 1);
    // The same with the polygons' bounds (ShapeGeometry::Bounds) known already.
    void Fill(std::span<const Polygon> polygons, Vector2 lo, Vector2 hi, const Paint& paint, float opacity);

    Image ToImage() const;
    // Writes the canvas's rows into an image of the picture's full size; other rows stay as they are.
    void CopyRowsTo(Image& image) const;

private:
    int width;
    int height;
    int firstRow;
    int endRow;
    std::vector<float> pixels; // r, g, b, a premultiplied, rows firstRow..endRow-1
    CoverageRasterizer rasterizer;
};

} // namespace platform
