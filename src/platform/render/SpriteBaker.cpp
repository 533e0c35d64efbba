/*
 * Turns a sprite's shapes into pixels. Each shape becomes polygons in its own coordinates, is
 * mapped once to canvas pixels, and is then filled in list order. Lines and outlines are widened
 * into polygons after that mapping, so their widths must already be in canvas pixels.
 */
#include "platform/render/SpriteBaker.h"

#include "platform/render/VectorCanvas.h"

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

void DrawShape(VectorCanvas& canvas, const ShapeDefinition& shape, float scale) {
    bool open = false;
    std::vector<Polygon> lines = Outline(shape, scale, open);
    Vector2 origin;
    if (shape.origin) {
        origin = *shape.origin;
    } else {
        // The default origin is the centre of the untransformed bounds: a shape from (10, 20) to
        // (30, 60) turns and scales about (20, 40).
        Vector2 lo, hi;
        ShapeGeometry::Bounds(lines, lo, hi);
        origin = (lo + hi) * 0.5f;
    }
    // The bake scale comes last, so the shape's offset and origin stay in sprite pixels and grow
    // with the art.
    PixelAffine map =
        PixelAffine::Make(origin, shape.scale, shape.rotate, shape.offset).Then(PixelAffine::Scale(scale));
    for (Polygon& line : lines) ShapeGeometry::Transform(line, map);
    // A line's own width follows both the shape's scale and the bake scale, while outline widths
    // below take only the bake scale.
    float widthScale = map.MeanScale();

    bool lined = shape.type == ShapeType::Stroke || shape.type == ShapeType::Arc;
    if (lined) {
        float width = shape.width * widthScale;
        bool closed = shape.type == ShapeType::Stroke && shape.closed;
        // A lined shape's outline is a wider line underneath, so it rings the whole line.
        if (shape.outline) {
            // The outline width counts on both sides: a 20 pixel line with outlineWidth 3 at scale
            // 2 gives 20 + 2 * 3 * 2 = 32, which leaves a ring of 6 around it.
            float outer = width + 2 * shape.outlineWidth * scale;
            canvas.Fill(StrokeAll(lines, outer, shape.cap, shape.join, closed), *shape.outline,
                        shape.opacity);
        }
        if (shape.fill)
            canvas.Fill(StrokeAll(lines, width, shape.cap, shape.join, closed), *shape.fill, shape.opacity);
        return;
    }
    // The fill goes first so that the outline lies on top of it, the reverse of the lined shapes
    // above.
    if (shape.fill) canvas.Fill(lines, *shape.fill, shape.opacity);
    if (shape.outline) {
        canvas.Fill(StrokeAll(lines, shape.outlineWidth * scale, LineCap::Round, LineJoin::Round, !open),
                    *shape.outline, shape.opacity);
    }
}

} // namespace

Image BakeSprite(const SpriteDefinition& sprite, float scale) {
    // A side that rounds to 0 becomes 1, so a 3 pixel sprite at scale 0.1 still gets a canvas.
    int width = std::max(1, static_cast<int>(std::lround(sprite.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(sprite.height * scale)));
    VectorCanvas canvas(width, height);
    for (const ShapeDefinition& shape : sprite.shapes) DrawShape(canvas, shape, scale);
    return canvas.ToImage();
}

} // namespace platform
