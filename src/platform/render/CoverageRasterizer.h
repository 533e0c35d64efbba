#pragma once

#include "platform/core/Vector.h"

#include <functional>
#include <span>
#include <vector>

namespace platform {

using Polygon = std::vector<Vector2>;

// Turns closed polygons (pixel coordinates, y down) into anti-aliased pixel coverage with the non-zero
// winding rule, so overlapping pieces of one shape (stroke segments, joins) merge without seams.
// Each pixel row is sampled on several sub-scanlines with exact horizontal span coverage.
class CoverageRasterizer {
public:
    // x0..x1 is the covered column range of row y; coverage[x] holds 0..1 for x in that range.
    using RowCallback = std::function<void(int y, int x0, int x1, const float* coverage)>;

    static constexpr int SubScanlines = 16;

    void Rasterize(std::span<const Polygon> polygons, int width, int height, const RowCallback& row);

private:
    struct Edge {
        float x0, y0, y1, dxdy;
        int direction;
    };
    struct Crossing {
        float x;
        int direction;
    };

    void AddSpan(float xa, float xb, float weight);

    int width = 0;
    std::vector<Edge> edges;
    std::vector<int> active;
    std::vector<Crossing> crossings;
    std::vector<float> cover;
    std::vector<float> delta;
    std::vector<float> result;
};

} // namespace platform
