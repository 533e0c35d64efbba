#include "platform/render/art/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void CoverageRasterizer::AddSpan(float xa, float xb) {
    constexpr float weight = 1.0f / SubScanlines;
    xa = std::clamp(xa, 0.0f, static_cast<float>(width));
    xb = std::clamp(xb, 0.0f, static_cast<float>(width));
    if (xb <= xa) return;
    int ia = static_cast<int>(xa);
    int ib = static_cast<int>(xb);
    touchedFirst = std::min(touchedFirst, ia);
    touchedLast = std::max(touchedLast, ib);
    if (ia == ib) {
        cover[ia] += (xb - xa) * weight;
        return;
    }
    // The two end pixels get their exact share; the run between them goes through a difference array
    // so long spans cost the same as short ones.
    cover[ia] += (static_cast<float>(ia + 1) - xa) * weight;
    delta[ia + 1] += 1;
    delta[ib] -= 1;
    cover[ib] += (xb - static_cast<float>(ib)) * weight;
}

void CoverageRasterizer::Rasterize(std::span<const Polygon> polygons, int width_, int height,
                                   const RowCallback& row) {
    Rasterize(polygons, width_, height, 0, height, row);
}

void CoverageRasterizer::Rasterize(std::span<const Polygon> polygons, int width_, int height, int firstRow,
                                   int endRow, const RowCallback& row) {
    width = width_;
    if (width <= 0 || height <= 0) return;
    firstRow = std::max(0, firstRow);
    endRow = std::min(height, endRow);
    if (firstRow >= endRow) return;
    edges.clear();
    float minX = std::numeric_limits<float>::max(), maxX = -minX;
    float minY = minX, maxY = -minX;
    for (const Polygon& polygon : polygons) {
        std::size_t n = polygon.size();
        if (n < 3) continue;
        for (std::size_t i = 0; i < n; ++i) {
            Vector2 a = polygon[i];
            Vector2 b = polygon[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                continue;
            if (a.y == b.y) continue;
            int direction = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                direction = -1;
            }
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), direction});
            minX = std::min({minX, a.x, b.x});
            maxX = std::max({maxX, a.x, b.x});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return;
    int rowBegin = std::max(firstRow, static_cast<int>(std::floor(minY)));
    int rowEnd = std::min(endRow, static_cast<int>(std::ceil(maxY)));
    int colBegin = std::max(0, static_cast<int>(std::floor(minX)));
    int colEnd = std::min(width, static_cast<int>(std::ceil(maxX)));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;

    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::size_t needed = static_cast<std::size_t>(width) + 2;
    if (cover.size() < needed) {
        cover.assign(needed, 0.0f);
        delta.assign(needed, 0);
        result.assign(needed, 0.0f);
    }
    crossings.clear();
    std::size_t next = 0;
    constexpr float step = 1.0f / SubScanlines;

    for (int y = rowBegin; y < rowEnd; ++y) {
        touchedFirst = width + 1;
        touchedLast = -1;
        for (int s = 0; s < SubScanlines; ++s) {
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * step;
            // The crossings stay in the order of the last sub-scanline, which is nearly the order of this
            // one, so the insertion sort below has little to move.
            std::size_t kept = 0;
            for (std::size_t i = 0; i < crossings.size(); ++i) {
                Crossing c = crossings[i];
                const Edge& e = edges[c.edge];
                if (e.y1 <= sy) continue;
                c.x = e.x0 + (sy - e.y0) * e.dxdy;
                crossings[kept++] = c;
            }
            crossings.resize(kept);
            for (; next < edges.size() && edges[next].y0 <= sy; ++next) {
                const Edge& e = edges[next];
                if (e.y1 > sy) crossings.push_back({e.x0 + (sy - e.y0) * e.dxdy, e.direction, next});
            }
            // Equal x keep the edges' order, so overlapping pieces always merge the same way.
            for (std::size_t i = 1; i < crossings.size(); ++i) {
                Crossing c = crossings[i];
                std::size_t j = i;
                while (j > 0 && Before(c, crossings[j - 1])) {
                    crossings[j] = crossings[j - 1];
                    --j;
                }
                crossings[j] = c;
            }
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& c : crossings) {
                int before = winding;
                winding += c.direction;
                if (before == 0 && winding != 0)
                    spanStart = c.x;
                else if (before != 0 && winding == 0)
                    AddSpan(spanStart, c.x);
            }
        }
        if (touchedLast < touchedFirst) continue; // nothing on this row
        // Outside the touched cells coverage and the running sum are exactly zero.
        int x0 = std::max(colBegin, touchedFirst);
        int x1 = std::min(colEnd, touchedLast + 1);
        // Whole sub-scanlines are counted in integers: the sum is exact in any order, and a count of
        // sixteenths is exact as a float too.
        int run = 0;
        for (int x = x0; x < x1; ++x) {
            run += delta[x];
            result[x] = std::min(1.0f, cover[x] + static_cast<float>(run) * step);
        }
        std::fill(cover.begin() + touchedFirst, cover.begin() + touchedLast + 1, 0.0f);
        std::fill(delta.begin() + touchedFirst, delta.begin() + touchedLast + 1, 0);
        if (x0 < x1) row(y, x0, x1, result.data());
    }
}

} // namespace platform
