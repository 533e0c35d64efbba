#pragma once

#include "platform/core/Vector.h"
#include "platform/render/art/Paint.h"
#include "platform/render/art/ShapeGeometry.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ShapeType { Polygon, Circle, Ellipse, Rect, Stroke, Arc };

// One drawing step of a sprite, in the sprite's pixel space (origin top left, y down).
struct ShapeDefinition {
    ShapeType type = ShapeType::Polygon;

    std::vector<Vector2> points;        // polygon, stroke
    bool smooth = false;                // polygon, stroke: a curve through the points
    bool closed = false;                // stroke
    Vector2 center;                     // circle, ellipse, arc
    Vector2 radii;                      // circle (both equal), ellipse, arc (x)
    Vector2 position;                   // rect: top left
    Vector2 size;                       // rect
    std::array<float, 4> cornerRadii{}; // rect: top-left, top-right, bottom-right, bottom-left
    float startAngle = 0;               // arc, degrees counter-clockwise as seen
    float endAngle = 360;
    float width = 0; // stroke, arc
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;

    std::optional<Paint> fill; // the line colour of strokes and arcs
    std::optional<Paint> outline;
    float outlineWidth = 0;
    float opacity = 1;

    Vector2 offset;
    float rotate = 0;
    Vector2 scale{1, 1};
    std::optional<Vector2> origin; // centre of the shape's bounds when absent
};

// What a sprite file starts from: named colours and the values its sprites share. Sprites/style.json
// sets it for every file; a file may add colours and change the defaults for its own sprites.
struct SpriteStyle {
    std::map<std::string, Color, std::less<>> palette;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    float outlineWidth = 3;
    float shade = 0; // how much lighter the top and darker the bottom of a flat fill is
};

struct SpriteDefinition {
    std::string name;
    std::string source; // the file it came from, for messages
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};   // 0..1 from the bottom left
    std::array<int, 4> border{}; // left, bottom, right, top in pixels, for stretched UI frames
    std::vector<ShapeDefinition> shapes;
};

} // namespace platform
