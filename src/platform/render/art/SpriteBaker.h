#pragma once

#include "platform/render/Image.h"
#include "platform/render/art/SpriteDefinition.h"

#include <vector>

namespace platform {

// A sprite's shapes turned into pixel-space fills once, so that its rows can then be baked in bands,
// each band on whichever thread is free; the bands together make exactly the image a single pass makes.
class SpriteBake {
public:
    SpriteBake(const SpriteDefinition& sprite, float scale);
    // The pixel size a sprite bakes to, without preparing its shapes.
    static int PixelWidth(const SpriteDefinition& sprite, float scale);
    static int PixelHeight(const SpriteDefinition& sprite, float scale);

    int Width() const { return width; }
    int Height() const { return height; }
    // Rough cost of baking every row, for handing the big pictures out first.
    double Cost() const;

    // An empty (transparent) image of the sprite's size, for BakeRows to draw into.
    Image NewImage() const { return Image(width, height); }
    // Draws rows firstRow..endRow-1 into image; calls on rows that do not overlap may run side by side.
    void BakeRows(int firstRow, int endRow, Image& image) const;

private:
    struct Fill {
        std::vector<Polygon> polygons;
        Vector2 lo, hi; // bounds of the polygons
        const Paint* paint;
        float opacity;
    };

    int width;
    int height;
    std::vector<Fill> fills; // in drawing order; paints point into the definition
};

// Draws a sprite's shapes into an image. scale multiplies the sprite's pixel size and every
// coordinate, so the same art can be baked sharper for dense screens.
Image BakeSprite(const SpriteDefinition& sprite, float scale = 1);

} // namespace platform
