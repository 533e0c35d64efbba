#include "platform/render/device/SoftwareCompositor.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::SoftwareCompositor {
namespace {

// Pixels are handled as one 32-bit word, bytes r, g, b, a from the low end; two channels at a time go
// through each multiply (r with b, g with a).
constexpr std::uint32_t LowLanes = 0x00ff00ffu;

inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// dst * (255 - a) / 255 on all four channels at once.
inline std::uint32_t Fade(std::uint32_t dst, std::uint32_t keep) {
    std::uint32_t rb = (dst & LowLanes) * keep + 0x00800080u;
    std::uint32_t ga = ((dst >> 8) & LowLanes) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & LowLanes)) >> 8) & LowLanes;
    ga = (ga + ((ga >> 8) & LowLanes)) & ~LowLanes;
    return rb | ga;
}

// Premultiplied source over destination.
inline void Over(std::uint32_t& dst, std::uint32_t src) {
    std::uint32_t a = src >> 24;
    if (a == 255)
        dst = src;
    else if (a != 0)
        dst = src + Fade(dst, 255 - a);
}

struct Tint {
    std::uint32_t r, g, b, a;
    bool white;

    // A premultiplied texel tinted by this colour (itself straight alpha).
    std::uint32_t Apply(std::uint32_t t) const {
        std::uint32_t tr = t & 0xff, tg = (t >> 8) & 0xff, tb = (t >> 16) & 0xff, ta = t >> 24;
        std::uint32_t ra = Div255(r * a), ga = Div255(g * a), ba = Div255(b * a);
        return Div255(tr * ra) | Div255(tg * ga) << 8 | Div255(tb * ba) << 16 | Div255(ta * a) << 24;
    }
    std::uint32_t Flat() const { return Div255(r * a) | Div255(g * a) << 8 | Div255(b * a) << 16 | a << 24; }
};

#if defined(__SSE2__)
// Four premultiplied texels over four pixels: exactly Over, one pixel after the other. Without the
// shortcuts it would still be exact, since a see-through texel is all zero and an opaque one leaves
// nothing of what was below.
inline void Over4(std::uint32_t* dst, __m128i src) {
    const __m128i zero = _mm_setzero_si128();
    __m128i alpha = _mm_srli_epi32(src, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), src);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) return;
    __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    // 255 - a in each of a pixel's four 16-bit lanes.
    __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), alpha);
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    auto fade = [](__m128i channels, __m128i k) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(channels, k), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    __m128i lo = fade(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi32(keep, keep));
    __m128i hi = fade(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi32(keep, keep));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_add_epi8(src, _mm_packus_epi16(lo, hi)));
}
#endif

// Blends the texels that next() hands out, in order, over row[x0, x1): four at a time where the CPU
// can, the same pixels either way.
template <class Next> inline void Blend(std::uint32_t* row, int x0, int x1, Next next) {
    int px = x0;
#if defined(__SSE2__)
    for (; px + 4 <= x1; px += 4) {
        std::uint32_t t0 = next();
        std::uint32_t t1 = next();
        std::uint32_t t2 = next();
        std::uint32_t t3 = next();
        Over4(row + px, _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                       static_cast<int>(t3)));
    }
#endif
    for (; px < x1; ++px) Over(row[px], next());
}

// floor and ceil to int without the library's care for values that need none (that care cost a tenth
// of a frame, several times per row). Out of range (a sliver of a triangle has enormous steps), floor
// gives the lowest int, as the conversion of the library's result did on x86.
inline std::int32_t FloorToInt(double v) {
    if (!(v >= -2147483648.0 && v < 2147483648.0)) return INT32_MIN;
    auto i = static_cast<std::int32_t>(v);
    return i - (static_cast<double>(i) > v);
}
inline int CeilToInt(float v) {
    auto i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}

// A texel position in 16.16 fixed point, as the spans step through them.
inline std::int32_t Fixed(double v) {
    return FloorToInt(v * 65536.0);
}

struct Mapping {
    // Texel position (16.16 fixed point) at a pixel centre: start + x * step.
    double u0, v0, dudx, dvdx, dudy, dvdy; // in texels, relative to pixel (0, 0)'s centre
    std::int32_t du, dv;                   // the steps along a row, in fixed point
};

// Textures are premultiplied: a see-through texel is all zero, and so is its tinted form.
void Span(std::uint32_t* row, int x0, int x1, const Image* texture, const Mapping& m, float py,
          const Tint& tint) {
    if (!texture) {
        std::uint32_t flat = tint.Flat();
        Blend(row, x0, x1, [flat] { return flat; });
        return;
    }
    const int tw = texture->Width(), th = texture->Height();
    const auto* texels = reinterpret_cast<const std::uint32_t*>(texture->Data());
    double y = py - 0.5;
    double x = x0;
    std::int32_t fu = Fixed(m.u0 + m.dudx * x + m.dudy * y);
    std::int32_t fv = Fixed(m.v0 + m.dvdx * x + m.dvdy * y);
    const std::int32_t du = m.du, dv = m.dv;
    const std::int32_t maxU = (tw - 1) << 16, maxV = (th - 1) << 16;
    auto tinted = [&tint](std::uint32_t t) { return t >> 24 ? tint.Apply(t) : 0u; };
    // The steps are even, so a span whose two ends fall inside the texture never needs holding to it.
    const std::int64_t steps = x1 - 1 - x0;
    auto inside = [steps](std::int32_t start, std::int32_t step, std::int32_t max) {
        std::int64_t end = start + step * steps;
        return start >= 0 && start <= max && end >= 0 && end <= max;
    };
    auto blend = [&](auto next) {
        if (tint.white)
            Blend(row, x0, x1, next);
        else
            Blend(row, x0, x1, [&] { return tinted(next()); });
    };
    if (dv == 0) {
        // Upright sprites: one texture row for the whole span.
        const std::uint32_t* texRow = texels + static_cast<std::size_t>(std::clamp(fv, 0, maxV) >> 16) * tw;
        if (inside(fu, du, maxU)) {
            blend([&] {
                std::uint32_t t = texRow[fu >> 16];
                fu += du;
                return t;
            });
        } else {
            blend([&] {
                std::uint32_t t = texRow[std::clamp(fu, 0, maxU) >> 16];
                fu += du;
                return t;
            });
        }
        return;
    }
    if (inside(fu, du, maxU) && inside(fv, dv, maxV)) {
        blend([&] {
            std::uint32_t t =
                texels[static_cast<std::size_t>(fv >> 16) * tw + static_cast<std::size_t>(fu >> 16)];
            fu += du;
            fv += dv;
            return t;
        });
    } else {
        blend([&] {
            std::uint32_t t = texels[static_cast<std::size_t>(std::clamp(fv, 0, maxV) >> 16) * tw +
                                     static_cast<std::size_t>(std::clamp(fu, 0, maxU) >> 16)];
            fu += du;
            fv += dv;
            return t;
        });
    }
}

// Fills a convex polygon (3 or 4 corners) whose texture mapping is affine.
void Fill(PixelRows target, const Image* texture, const BatchVertex* const* corners, int count,
          const Mapping& m, const Tint& tint, int rowBegin, int rowEnd) {
    float top = corners[0]->y, bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, corners[i]->y);
        bottom = std::max(bottom, corners[i]->y);
    }
    struct Edge {
        float x, y0, y1, slope;
    } edges[4];
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const BatchVertex* a = corners[i];
        const BatchVertex* b = corners[(i + 1) % count];
        if (a->y == b->y) continue;
        if (a->y > b->y) std::swap(a, b);
        edges[edgeCount++] = {a->x, a->y, b->y, (b->x - a->x) / (b->y - a->y)};
    }
    int yStart = std::max({0, rowBegin, static_cast<int>(std::ceil(top - 0.5f))});
    int yEnd = std::min({target.height, rowEnd, static_cast<int>(std::ceil(bottom - 0.5f))});
    for (int y = yStart; y < yEnd; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float left = INFINITY, right = -INFINITY;
        for (int e = 0; e < edgeCount; ++e) {
            const Edge& edge = edges[e];
            if (py < edge.y0 || py >= edge.y1) continue;
            float x = edge.x + (py - edge.y0) * edge.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // No edge at this row leaves left > right: nothing to fill, as the span would be empty anyway.
        if (!(left <= right)) continue;
        // Held just outside the frame, which changes no span and keeps the rounding in range.
        const float outside = static_cast<float>(target.width) + 1;
        int x0 = std::max(0, CeilToInt(std::clamp(left - 0.5f, -1.0f, outside)));
        int x1 = std::min(target.width, CeilToInt(std::clamp(right - 0.5f, -1.0f, outside)));
        if (x0 >= x1) continue;
        Span(reinterpret_cast<std::uint32_t*>(target.Row(y)), x0, x1, texture, m, py, tint);
    }
}

// The affine map from pixel centres to texels through three corners; false when they are in a line.
bool MapThrough(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const Image* texture,
                Mapping& m) {
    double ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    double det = ex * fy - fx * ey;
    if (!(std::fabs(det) > 1e-9)) return false;
    double tw = texture ? texture->Width() : 1, th = texture ? texture->Height() : 1;
    double eu = (b.u - a.u) * tw, ev = (b.v - a.v) * th, fu = (c.u - a.u) * tw, fv = (c.v - a.v) * th;
    m.dudx = (eu * fy - fu * ey) / det;
    m.dudy = (fu * ex - eu * fx) / det;
    m.dvdx = (ev * fy - fv * ey) / det;
    m.dvdy = (fv * ex - ev * fx) / det;
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
    double ax = a.x - 0.5, ay = a.y - 0.5;
    m.u0 = a.u * tw - m.dudx * ax - m.dudy * ay;
    m.v0 = a.v * th - m.dvdx * ax - m.dvdy * ay;
    m.du = Fixed(m.dudx);
    m.dv = Fixed(m.dvdx);
    return true;
}

Tint TintOf(const BatchVertex& v) {
    Tint t{v.color.r, v.color.g, v.color.b, v.color.a, false};
    t.white = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    return t;
}

// True when the polygon covers no row of [rowBegin, rowEnd), by the rule Fill uses: a frame painted in
// bands then skips the set-up of everything outside each band.
bool OutsideRows(const BatchVertex* const* corners, int count, int rowBegin, int rowEnd) {
    float top = corners[0]->y, bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, corners[i]->y);
        bottom = std::max(bottom, corners[i]->y);
    }
    return std::ceil(bottom - 0.5f) <= static_cast<float>(rowBegin) ||
           std::ceil(top - 0.5f) >= static_cast<float>(rowEnd);
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::fabs(a));
}

} // namespace

void BlitPremultiplied(Image& target, const Image& src, int x, int y, PixelOrder order) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(target.Width(), x + src.Width()), y1 = std::min(target.Height(), y + src.Height());
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            Rgba8 p = src.At(col - x, row - y);
            p.r = static_cast<std::uint8_t>(Div255(p.r * p.a));
            p.g = static_cast<std::uint8_t>(Div255(p.g * p.a));
            p.b = static_cast<std::uint8_t>(Div255(p.b * p.a));
            if (order == PixelOrder::Bgra) std::swap(p.r, p.b);
            target.At(col, row) = p;
        }
    }
}

void SwapRedBlue(Image& image) {
    for (Rgba8& p : image.Pixels()) std::swap(p.r, p.b);
}

void DrawTriangles(PixelRows target, const Image* texture, std::span<const BatchVertex> vertices,
                   std::span<const int> indices, int rowBegin, int rowEnd) {
    if (texture && texture->Empty()) texture = nullptr;
    auto vertex = [&](std::size_t i) { return &vertices[static_cast<std::size_t>(indices[i])]; };
    std::size_t i = 0;
    while (i + 2 < indices.size()) {
        const BatchVertex* a = vertex(i);
        const BatchVertex* b = vertex(i + 1);
        const BatchVertex* c = vertex(i + 2);
        Tint tint = TintOf(*a);
        Mapping m{};
        // Two triangles (a b c) (a c d) making a parallelogram with one texture mapping are drawn as
        // one quad: half the row set-ups.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2]) {
            const BatchVertex* d = vertex(i + 5);
            // Both triangles lie within their four corners: a pair outside the rows is skipped whole.
            const BatchVertex* corners[4] = {a, b, c, d};
            if (OutsideRows(corners, 4, rowBegin, rowEnd)) {
                i += 6;
                continue;
            }
            bool parallelogram = Near(a->x + c->x, b->x + d->x) && Near(a->y + c->y, b->y + d->y) &&
                                 Near(a->u + c->u, b->u + d->u) && Near(a->v + c->v, b->v + d->v) &&
                                 a->color == d->color;
            if (parallelogram) {
                if (tint.a != 0 && MapThrough(*a, *b, *d, texture, m))
                    Fill(target, texture, corners, 4, m, tint, rowBegin, rowEnd);
                i += 6;
                continue;
            }
        }
        const BatchVertex* corners[3] = {a, b, c};
        if (tint.a != 0 && !OutsideRows(corners, 3, rowBegin, rowEnd) && MapThrough(*a, *b, *c, texture, m))
            Fill(target, texture, corners, 3, m, tint, rowBegin, rowEnd);
        i += 3;
    }
}

} // namespace platform::SoftwareCompositor
