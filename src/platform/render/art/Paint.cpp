/*
 * Bakes gradients into a colour table so that a pixel costs one projection and one lookup. Linear
 * sorts the stops, which the table loop relies on. The PaintSampler constructor fills the table,
 * then derives start and step from the shape's bounds, and At uses both to turn a position into an
 * index. A single-colour paint uses entry 0 alone.
 */
#include "platform/render/art/Paint.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

Paint Paint::Linear(std::vector<GradientStop> stops, float angle) {
    Paint p;
    p.gradient = true;
    // Stable, so two stops at one offset keep their given order and make a hard edge from the
    // first colour to the second.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
    p.stops = std::move(stops);
    p.angle = angle;
    if (!p.stops.empty()) p.color = p.stops.front().color;
    return p;
}

PaintSampler::PaintSampler(const Paint& paint, Vector2 boundsMin, Vector2 boundsMax) {
    if (!paint.gradient || paint.stops.size() < 2) {
        table[0] = paint.gradient && !paint.stops.empty() ? paint.stops.front().color : paint.color;
        return;
    }
    solid = false;
    for (int i = 0; i < TableSize; ++i) {
        float t = static_cast<float>(i) / (TableSize - 1);
        const auto& stops = paint.stops;
        if (t <= stops.front().offset) {
            table[i] = stops.front().color;
        } else if (t >= stops.back().offset) {
            table[i] = stops.back().color;
        } else {
            std::size_t k = 1;
            while (k < stops.size() - 1 && stops[k].offset < t) ++k;
            float span = stops[k].offset - stops[k - 1].offset;
            // Stops that nearly coincide would divide by almost zero, so the later colour is
            // taken.
            float local = span > 1e-6f ? (t - stops[k - 1].offset) / span : 1.0f;
            table[i] = Color::Lerp(stops[k - 1].color, stops[k].color, local);
        }
    }
    // Screen y points down, so "upwards" is -y.
    float radians = paint.angle * Mathf::Deg2Rad;
    Vector2 direction{std::cos(radians), -std::sin(radians)};
    // The gradient spans the bounds' projection on its direction, as a drawing program does.
    Vector2 corners[4] = {boundsMin, {boundsMax.x, boundsMin.y}, boundsMax, {boundsMin.x, boundsMax.y}};
    float lo = Vector2::Dot(corners[0], direction), hi = lo;
    for (const Vector2& c : corners) {
        float d = Vector2::Dot(c, direction);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    float length = std::max(hi - lo, 1e-3f);
    start = direction * lo;
    step = direction * ((TableSize - 1) / length);
}

const Color& PaintSampler::At(float x, float y) const {
    if (solid) return table[0];
    float t = (x - start.x) * step.x + (y - start.y) * step.y;
    // With angle 0 and bounds from x 10 to 110, step.x is 2.55, so x = 30 reads entry 51.
    // Positions outside the bounds clamp to an end colour.
    int index = static_cast<int>(t + 0.5f);
    return table[static_cast<std::size_t>(std::clamp(index, 0, TableSize - 1))];
}

} // namespace platform
