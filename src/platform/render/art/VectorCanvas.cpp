#include "platform/render/art/VectorCanvas.h"

#include "platform/render/art/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Four floats worked on at once; every lane does the same multiply and add a plain float would, so the
// pixels come out the same to the bit.
using Lanes = float __attribute__((vector_size(16)));

Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(float* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

// The paint's colour with 1 for alpha: alpha x 1 is alpha, so one product serves all four channels.
Lanes Premultiplier(const Color& c) {
    return Lanes{c.r, c.g, c.b, 1.0f};
}

// Runs for every covered pixel of every shape: it has to inline.
[[gnu::always_inline]] inline void Blend(float* p, Lanes colour, float colourAlpha, float cover,
                                         float opacity) {
    float alpha = colourAlpha * cover * opacity;
    float keep = 1.0f - alpha;
    Store(p, colour * alpha + Load(p) * keep);
}

} // namespace

VectorCanvas::VectorCanvas(int width_, int height_) : VectorCanvas(width_, height_, 0, height_) {}

VectorCanvas::VectorCanvas(int width_, int height_, int firstRow_, int endRow_)
    : width(std::max(0, width_)), height(std::max(0, height_)), firstRow(std::clamp(firstRow_, 0, height)),
      endRow(std::clamp(endRow_, firstRow, height)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(endRow - firstRow) * 4, 0.0f) {}

void VectorCanvas::Fill(std::span<const Polygon> polygons, const Paint& paint, float opacity) {
    Vector2 lo, hi;
    ShapeGeometry::Bounds(polygons, lo, hi);
    Fill(polygons, lo, hi, paint, opacity);
}

void VectorCanvas::Fill(std::span<const Polygon> polygons, Vector2 lo, Vector2 hi, const Paint& paint,
                        float opacity) {
    if (opacity <= 0 || width == 0 || firstRow == endRow) return;
    // A shape wholly above or below this band leaves every row of it untouched.
    if (hi.y <= static_cast<float>(firstRow) || lo.y >= static_cast<float>(endRow)) return;
    PaintSampler sampler(paint, lo, hi);
    rasterizer.Rasterize(
        polygons, width, height, firstRow, endRow, [&](int y, int x0, int x1, const float* coverage) {
            float* row = pixels.data() + static_cast<std::size_t>(y - firstRow) * width * 4;
            if (sampler.IsSolid()) {
                const Color& c = sampler.SolidColor();
                const Lanes colour = Premultiplier(c);
                for (int x = x0; x < x1; ++x) {
                    if (coverage[x] > 0.0f)
                        Blend(row + static_cast<std::size_t>(x) * 4, colour, c.a, coverage[x], opacity);
                }
                return;
            }
            float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x < x1; ++x) {
                if (coverage[x] <= 0.0f) continue;
                const Color& c = sampler.At(static_cast<float>(x) + 0.5f, py);
                Blend(row + static_cast<std::size_t>(x) * 4, Premultiplier(c), c.a, coverage[x], opacity);
            }
        });
}

Image VectorCanvas::ToImage() const {
    Image image(width, height);
    CopyRowsTo(image);
    return image;
}

void VectorCanvas::CopyRowsTo(Image& image) const {
    if (image.Width() != width || image.Height() != height) return;
    Rgba8* out = image.Data() + static_cast<std::size_t>(firstRow) * width;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(endRow - firstRow);
    const Lanes zero{}, one{1, 1, 1, 1}, full{255, 255, 255, 255}, half{0.5f, 0.5f, 0.5f, 0.5f};
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = pixels.data() + i * 4;
        float a = p[3];
        if (a <= 1.0f / 512.0f) {
            out[i] = {};
            continue;
        }
        // Colour back out of premultiplied form; alpha itself stays as it is. Dividing by an alpha of
        // one (most of a picture) changes nothing.
        Lanes v = Load(p);
        if (a != 1.0f) v *= 1.0f / a;
        v[3] = a;
        v = v < zero ? zero : v;
        v = one < v ? one : v;
        auto bytes = __builtin_convertvector(v * full + half, std::int32_t __attribute__((vector_size(16))));
        out[i] = {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                  static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
    }
}

} // namespace platform
