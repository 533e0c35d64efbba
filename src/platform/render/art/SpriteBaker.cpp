/*
 * Turns a sprite definition into pixels in two stages. Building a SpriteBake flattens the shapes
 * into polygons, maps them to output pixels and stores them as fills in paint order; BakeRows then
 * runs that list over narrow bands of rows, each with its own canvas. BakeRows only reads the
 * fills, so several calls can share them. The fills point at paints inside the definition, which
 * must therefore outlive the bake.
 */
#include "platform/render/art/SpriteBaker.h"

#include "platform/render/art/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The shape's own outline before its transform, plus whether it is a line rather than an area.
std::vector<Polygon> Outline(const ShapeDefinition& shape, float scale, bool& open) {
    open = false;
    switch (shape.type) {
    case ShapeType::Polygon:
        return {shape.smooth ? ShapeGeometry::Smooth(shape.points, true, scale) : shape.points};
    case ShapeType::Circle:
    case ShapeType::Ellipse:
        return {ShapeGeometry::Ellipse(shape.center, shape.radii, scale)};
    case ShapeType::Rect:
        return {ShapeGeometry::RoundedRect(shape.position, shape.size, shape.cornerRadii, scale)};
    case ShapeType::Stroke:
        open = !shape.closed;
        return {shape.smooth ? ShapeGeometry::Smooth(shape.points, shape.closed, scale) : shape.points};
    case ShapeType::Arc:
        open = true;
        return {ShapeGeometry::Arc(shape.center, shape.radii.x, shape.startAngle, shape.endAngle, scale)};
    }
    return {};
}

std::vector<Polygon> StrokeAll(const std::vector<Polygon>& lines, float width, LineCap cap, LineJoin join,
                               bool closed) {
    std::vector<Polygon> pieces;
    for (const Polygon& line : lines) {
        auto part = ShapeGeometry::Stroke(line, width, cap, join, closed);
        pieces.insert(pieces.end(), std::make_move_iterator(part.begin()),
                      std::make_move_iterator(part.end()));
    }
    return pieces;
}

// The fills of one shape, in the order they are painted.
template <class AddFill> void ShapeFills(const ShapeDefinition& shape, float scale, AddFill add) {
    bool open = false;
    std::vector<Polygon> lines = Outline(shape, scale, open);
    Vector2 origin;
    if (shape.origin) {
        origin = *shape.origin;
    } else {
        // With no origin given, the shape turns and scales about the centre of its untransformed
        // bounds: corners (10, 20) and (30, 60) give (20, 40).
        Vector2 lo, hi;
        ShapeGeometry::Bounds(lines, lo, hi);
        origin = (lo + hi) * 0.5f;
    }
    // The shape's own transform comes first, in definition pixels, and the bake scale last, so at
    // scale 2 an offset of 5 moves the shape by 10 output pixels.
    PixelAffine map =
        PixelAffine::Make(origin, shape.scale, shape.rotate, shape.offset).Then(PixelAffine::Scale(scale));
    for (Polygon& line : lines) ShapeGeometry::Transform(line, map);
    float widthScale = map.MeanScale();

    bool lined = shape.type == ShapeType::Stroke || shape.type == ShapeType::Arc;
    if (lined) {
        float width = shape.width * widthScale;
        bool closed = shape.type == ShapeType::Stroke && shape.closed;
        // A lined shape's outline is a wider line underneath, so it rings the whole line.
        if (shape.outline) {
            float outer = width + 2 * shape.outlineWidth * scale;
            add(StrokeAll(lines, outer, shape.cap, shape.join, closed), *shape.outline, shape.opacity);
        }
        if (shape.fill)
            add(StrokeAll(lines, width, shape.cap, shape.join, closed), *shape.fill, shape.opacity);
        return;
    }
    if (shape.fill) {
        // The outline below still needs the polygons, so they are moved away only when there is
        // none.
        if (shape.outline)
            add(lines, *shape.fill, shape.opacity);
        else
            add(std::move(lines), *shape.fill, shape.opacity);
    }
    if (shape.outline) {
        add(StrokeAll(lines, shape.outlineWidth * scale, LineCap::Round, LineJoin::Round, !open),
            *shape.outline, shape.opacity);
    }
}

// Bands this many rows high keep a band's float rows in the cache while every shape goes over them.
constexpr int bandRows = 32;

} // namespace

int SpriteBake::PixelWidth(const SpriteDefinition& sprite, float scale) {
    // Halves round up and the result is at least one pixel: 33 at scale 1.5 is 49.5 and becomes
    // 50.
    return std::max(1, static_cast<int>(std::lround(sprite.width * scale)));
}

int SpriteBake::PixelHeight(const SpriteDefinition& sprite, float scale) {
    return std::max(1, static_cast<int>(std::lround(sprite.height * scale)));
}

SpriteBake::SpriteBake(const SpriteDefinition& sprite, float scale)
    : width(PixelWidth(sprite, scale)), height(PixelHeight(sprite, scale)) {
    for (const ShapeDefinition& shape : sprite.shapes) {
        ShapeFills(shape, scale, [&](std::vector<Polygon> polygons, const Paint& paint, float opacity) {
            if (opacity <= 0) return;
            Vector2 lo, hi;
            ShapeGeometry::Bounds(polygons, lo, hi);
            // The bounds are taken before this move empties the polygons.
            fills.push_back({std::move(polygons), lo, hi, &paint, opacity});
        });
    }
}

double SpriteBake::Cost() const {
    // The added 1 keeps a sprite without fills from costing nothing; 64 by 64 with 3 fills costs
    // 16384.
    return static_cast<double>(width) * height * static_cast<double>(fills.size() + 1);
}

void SpriteBake::BakeRows(int firstRow, int endRow, Image& image) const {
    // Rows outside the image are clipped. Rows 0 to 70 go in bands starting at 0, 32 and 64, the
    // last one 6 rows high.
    for (int top = std::max(0, firstRow); top < std::min(endRow, height); top += bandRows) {
        VectorCanvas canvas(width, height, top, std::min({endRow, height, top + bandRows}));
        for (const Fill& fill : fills)
            canvas.Fill(fill.polygons, fill.lo, fill.hi, *fill.paint, fill.opacity);
        canvas.CopyRowsTo(image);
    }
}

Image BakeSprite(const SpriteDefinition& sprite, float scale) {
    SpriteBake bake(sprite, scale);
    Image image = bake.NewImage();
    bake.BakeRows(0, bake.Height(), image);
    return image;
}

} // namespace platform
