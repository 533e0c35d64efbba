/*
 * Paints anti-aliased polygons onto a float canvas and converts the result to an 8-bit image. Fill
 * calls layer in call order, later over earlier, in colour premultiplied by alpha; ToImage divides
 * the alpha out again.
 */
#include "platform/render/VectorCanvas.h"

#include "platform/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

// pixels is sized from the clamped members, so width and height must be declared before it.
VectorCanvas::VectorCanvas(int width_, int height_)
    : width(std::max(0, width_)), height(std::max(0, height_)),
      pixels(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void VectorCanvas::Fill(std::span<const Polygon> polygons, const Paint& paint, float opacity) {
    if (opacity <= 0 || width == 0 || height == 0) return;
    Vector2 lo, hi;
    ShapeGeometry::Bounds(polygons, lo, hi);
    PaintSampler sampler(paint, lo, hi);
    rasterizer.Rasterize(polygons, width, height, [&](int y, int x0, int x1, const float* coverage) {
        float* row = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            float cover = coverage[x];
            if (cover <= 0.0f) continue;
            // Sampled at the pixel's centre, hence the added halves.
            const Color& c = sampler.At(static_cast<float>(x) + 0.5f, py);
            float alpha = c.a * cover * opacity;
            float keep = 1.0f - alpha;
            float* p = row + static_cast<std::size_t>(x) * 4;
            // Opaque red at half coverage on an empty pixel stores red 0.5 and alpha 0.5, which
            // ToImage turns into red 255 and alpha 128.
            p[0] = c.r * alpha + p[0] * keep;
            p[1] = c.g * alpha + p[1] * keep;
            p[2] = c.b * alpha + p[2] * keep;
            p[3] = alpha + p[3] * keep;
        }
    });
}

Image VectorCanvas::ToImage() const {
    Image image(width, height);
    Rgba8* out = image.Data();
    std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = pixels.data() + i * 4;
        float a = p[3];
        // Alpha this small would round to 0 anyway, and skipping it avoids dividing by zero.
        if (a <= 1.0f / 512.0f) continue;
        float inv = 1.0f / a;
        auto channel = [](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        out[i] = {channel(p[0] * inv), channel(p[1] * inv), channel(p[2] * inv), channel(a)};
    }
    return image;
}

} // namespace platform
